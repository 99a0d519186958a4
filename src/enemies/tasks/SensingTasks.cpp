/*
 * Adds the enemy's sensing and condition tasks to a registry, each under a string equal to its
 * class name. The strings are written out by hand, so renaming a class does not change the name it
 * is registered under.
 */
#include "enemies/tasks/EnemyTasks.h"

#include "enemies/tasks/MyCanReachTarget.h"
#include "enemies/tasks/MyCanShootReachTarget.h"
#include "enemies/tasks/MyCharacterStateIsAttack.h"
#include "enemies/tasks/MyCharacterStateIsFrozen.h"
#include "enemies/tasks/MyConditionAttackWhenSeeTarget.h"
#include "enemies/tasks/MyConditionalUseAstar.h"
#include "enemies/tasks/MyDetectPlayer.h"
#include "enemies/tasks/MyDetectTargetRadius2D.h"
#include "enemies/tasks/MyHealthCheck.h"
#include "enemies/tasks/MyHealthFull.h"
#include "enemies/tasks/MyPlayerIsAlive.h"
#include "enemies/tasks/MyTargetIsAlive.h"
#include "platform/behavior/BehaviorTaskRegistry.h"

namespace ff {

void RegisterSensingTasks(BehaviorTaskRegistry& tasks) {
    tasks.Add<MyDetectTargetRadius2D>("MyDetectTargetRadius2D");
    tasks.Add<MyDetectPlayer>("MyDetectPlayer");
    tasks.Add<MyCanReachTarget>("MyCanReachTarget");
    tasks.Add<MyCanShootReachTarget>("MyCanShootReachTarget");
    tasks.Add<MyCharacterStateIsAttack>("MyCharacterStateIsAttack");
    tasks.Add<MyCharacterStateIsFrozen>("MyCharacterStateIsFrozen");
    tasks.Add<MyConditionAttackWhenSeeTarget>("MyConditionAttackWhenSeeTarget");
    tasks.Add<MyConditionalUseAstar>("MyConditionalUseAstar");
    // MyHealthCheck and MyHealthFull test the enemy's own health, the last two that of another
    // entity. These differ when the health component is missing: MyPlayerIsAlive succeeds,
    // MyTargetIsAlive fails.
    tasks.Add<MyHealthCheck>("MyHealthCheck");
    tasks.Add<MyHealthFull>("MyHealthFull");
    tasks.Add<MyPlayerIsAlive>("MyPlayerIsAlive");
    tasks.Add<MyTargetIsAlive>("MyTargetIsAlive");
}

}  // namespace ff
