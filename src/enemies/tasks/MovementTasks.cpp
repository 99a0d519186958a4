#include "enemies/tasks/EnemyTasks.h"

#include "platform/behavior/BehaviorTaskRegistry.h"

namespace ff {

void RegisterMovementTasks(BehaviorTaskRegistry& tasks) { (void)tasks; }

}  // namespace ff
