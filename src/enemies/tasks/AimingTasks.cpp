/*
 * Puts five aiming and weapon tasks into the registry it is handed. Tree files look a task up by
 * the string, so renaming a class leaves trees intact as long as its string stays.
 */
#include "enemies/tasks/EnemyTasks.h"

#include "enemies/tasks/MyActionPauseAim.h"
#include "enemies/tasks/MyActionWeaponColor.h"
#include "enemies/tasks/MyAimDirection2D.h"
#include "enemies/tasks/MyAimTarget.h"
#include "enemies/tasks/MyShoot2D.h"
#include "platform/behavior/BehaviorTaskRegistry.h"

namespace ff {

void RegisterAimingTasks(BehaviorTaskRegistry& tasks) {
    tasks.Add<MyAimDirection2D>("MyAimDirection2D");
    tasks.Add<MyAimTarget>("MyAimTarget");
    tasks.Add<MyShoot2D>("MyShoot2D");
    tasks.Add<MyActionPauseAim>("MyActionPauseAim");
    tasks.Add<MyActionWeaponColor>("MyActionWeaponColor");
}

}  // namespace ff
