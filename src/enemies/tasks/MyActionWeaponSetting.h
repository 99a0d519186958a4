#pragma once
/// At the start of an attack cycle: changes the enemy's weapon when a change is due and copies
/// the figures of the weapon now in hand into the tree's variables ("UseAStar", "ChaseDistance",
/// "BeforeUseTime", ...), where the other tasks read them. The weapon in hand was created from
/// its template, so in hell mode its times are already halved. Succeeds either way; without a
/// change the variables keep the figures of the weapon held.
#include "platform/behavior/BehaviorTask.h"

namespace ff {

class MyEnemyWeapon;
class MyEnemyWeaponChange;

class MyActionWeaponSetting : public BehaviorTask {
public:
    /// Sets the twelve figure variables of `tree` from `figures`, in their order.
    static void CopyFigures(const MyEnemyWeapon& figures, BehaviorTreeInstance& tree);

protected:
    void OnAwake() override;
    BehaviorStatus OnUpdate() override;

private:
    Ref<MyEnemyWeaponChange> weaponChange_;
    bool warned_ = false;
};

}  // namespace ff
