/*
 * Fills one registry by calling the five family functions; a new family needs its call here.
 */
#include "enemies/tasks/EnemyTasks.h"

namespace ff {

void RegisterEnemyTasks(BehaviorTaskRegistry& tasks) {
    RegisterAttackTasks(tasks);
    RegisterMovementTasks(tasks);
    RegisterSensingTasks(tasks);
    RegisterAimingTasks(tasks);
    RegisterSpeechTasks(tasks);
}

}  // namespace ff
