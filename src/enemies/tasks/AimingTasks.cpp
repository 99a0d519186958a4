#include "enemies/tasks/EnemyTasks.h"

#include "platform/behavior/BehaviorTaskRegistry.h"

namespace ff {

void RegisterAimingTasks(BehaviorTaskRegistry& tasks) { (void)tasks; }

}  // namespace ff
