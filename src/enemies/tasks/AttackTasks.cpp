#include "enemies/tasks/EnemyTasks.h"

#include "platform/behavior/BehaviorTaskRegistry.h"

namespace ff {

void RegisterAttackTasks(BehaviorTaskRegistry& tasks) { (void)tasks; }

}  // namespace ff
