/*
 * Asks the enemy's weapon changer for a weapon and publishes that weapon's attack figures as tree
 * variables. Tasks that bind ports to those variables work with the new figures from then on. All
 * of it happens in a single update, which succeeds on every path so that the attack cycle is not
 * held up.
 */
#include "enemies/tasks/MyActionWeaponSetting.h"

#include "enemies/MyEnemyWeapon.h"
#include "enemies/MyEnemyWeaponChange.h"
#include "platform/character/Weapon.h"
#include "platform/core/Log.h"

namespace ff {

void MyActionWeaponSetting::OnAwake() { weaponChange_ = GetComponent<MyEnemyWeaponChange>(); }

BehaviorStatus MyActionWeaponSetting::OnUpdate() {
    // Tried again here in case the component was not there yet at waking.
    if (!weaponChange_) weaponChange_ = GetComponent<MyEnemyWeaponChange>();
    MyEnemyWeaponChange* change = weaponChange_.get();
    if (!change) return BehaviorStatus::Success;
    Weapon* weapon = change->ChangeWeaponIfCan();
    // No weapon returned means nothing is copied, and the variables keep their values.
    if (!weapon) return BehaviorStatus::Success;
    if (auto* figures = weapon->entity()->GetComponentInChildren<MyEnemyWeapon>(true)) {
        CopyFigures(*figures, tree());
    } else if (!warned_) {
        // Set once per task, so a weapon without figures does not fill the log each cycle.
        warned_ = true;
        Log::Warning("MyActionWeaponSetting on \"" + entity()->name() + "\": weapon \"" + weapon->entity()->name() +
                     "\" has no MyEnemyWeapon; the attack figures stay as they were");
    }
    return BehaviorStatus::Success;
}

// The names must match those the ports bind to: "BeforeUseAimStop" feeds MyActionPauseAim,
// "BeforeUseTime" feeds MyActionWeaponColor.
void MyActionWeaponSetting::CopyFigures(const MyEnemyWeapon& w, BehaviorTreeInstance& tree) {
    tree.SetVariable("UseAStar", w.useAStar);
    tree.SetVariable("AttackWhenSeeTarget", w.attackWhenSeeTarget);
    tree.SetVariable("ChaseDistance", w.chaseDistance);
    tree.SetVariable("ShootTimesContinue", w.shootTimesContinue);
    tree.SetVariable("BeforeUseTime", w.beforeUseTime);
    tree.SetVariable("AfterUseTime", w.afterUseTime);
    tree.SetVariable("CoolDownTime", w.coolDownTime);
    tree.SetVariable("BeforeUseTimeSpeedMultiplier", w.beforeUseTimeSpeedMultiplier);
    tree.SetVariable("AttackTimeSpeedMultiplier", w.attackTimeSpeedMultiplier);
    tree.SetVariable("AfterUseTimeSpeedMultiplier", w.afterUseTimeSpeedMultiplier);
    tree.SetVariable("CoolDownTimeSpeedMultiplier", w.coolDownTimeSpeedMultiplier);
    tree.SetVariable("BeforeUseAimStop", w.beforeUseAimStop);
}

}  // namespace ff
