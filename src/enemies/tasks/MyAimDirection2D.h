#pragma once
/// Points the enemy's weapon where the enemy walks. Fails while the enemy holds no weapon with
/// an aim; the aim is taken afresh each time the task starts and whenever the one known is gone
/// (a weapon change destroys the old weapon and its aim).
#include "platform/behavior/BehaviorTask.h"
#include "platform/core/Math.h"

namespace ff {

class CharacterHandleWeapon;
class TopDownController2D;
class WeaponAim;

class MyAimDirection2D : public BehaviorTask {
protected:
    void OnAwake() override;
    void OnStart() override;
    BehaviorStatus OnUpdate() override;

private:
    void GrabAim();

    Ref<TopDownController2D> controller_;
    Ref<CharacterHandleWeapon> handleWeapon_;
    Ref<WeaponAim> weaponAim_;
    Vec2 weaponAimDirection_;
};

}  // namespace ff
