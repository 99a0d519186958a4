/*
 * Adds four tasks of the attack cycle to the registry and keeps nothing itself. The strings are
 * the names tree files write, so changing one breaks each tree that uses it.
 */
#include "enemies/tasks/EnemyTasks.h"

#include "enemies/tasks/MyActionAttackState.h"
#include "enemies/tasks/MyActionBeforeUse.h"
#include "enemies/tasks/MyActionWeaponSetting.h"
#include "enemies/tasks/MyConditionalAttackState.h"
#include "platform/behavior/BehaviorTaskRegistry.h"

namespace ff {

void RegisterAttackTasks(BehaviorTaskRegistry& tasks) {
    tasks.Add<MyActionAttackState>("MyActionAttackState");
    tasks.Add<MyConditionalAttackState>("MyConditionalAttackState");
    tasks.Add<MyActionBeforeUse>("MyActionBeforeUse");
    tasks.Add<MyActionWeaponSetting>("MyActionWeaponSetting");
}

}  // namespace ff
