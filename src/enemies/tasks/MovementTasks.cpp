/*
 * Adds seven movement tasks to the registry it is handed, keeping no state of its own. Each string
 * has to match the tree files letter for letter. A new movement task needs its include and its Add
 * line here; RegisterEnemyTasks then picks it up unchanged.
 */
#include "enemies/tasks/EnemyTasks.h"

#include "enemies/tasks/MyActionRandomMove.h"
#include "enemies/tasks/MyActionWalkSpeed.h"
#include "enemies/tasks/MyDoNothing.h"
#include "enemies/tasks/MyMovePatrol2D.h"
#include "enemies/tasks/MyMoveToOriginPosition.h"
#include "enemies/tasks/MyMoveTowardsTarget2D.h"
#include "enemies/tasks/MyMoveTowardsTargetAStar2D.h"
#include "platform/behavior/BehaviorTaskRegistry.h"

namespace ff {

void RegisterMovementTasks(BehaviorTaskRegistry& tasks) {
    tasks.Add<MyMovePatrol2D>("MyMovePatrol2D");
    tasks.Add<MyActionRandomMove>("MyActionRandomMove");
    tasks.Add<MyMoveTowardsTarget2D>("MyMoveTowardsTarget2D");
    tasks.Add<MyMoveTowardsTargetAStar2D>("MyMoveTowardsTargetAStar2D");
    tasks.Add<MyMoveToOriginPosition>("MyMoveToOriginPosition");
    tasks.Add<MyActionWalkSpeed>("MyActionWalkSpeed");
    tasks.Add<MyDoNothing>("MyDoNothing");
}

}  // namespace ff
