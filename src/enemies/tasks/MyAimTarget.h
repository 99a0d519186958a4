#pragma once
/// Points the enemy's weapon at `target`, or holds it along `pauseAimVector` while `pauseAim`
/// is set (the wind-up freeze of MyActionPauseAim). Fails while the enemy holds no weapon with
/// an aim; a destroyed aim (after a weapon change) counts as none and the new one is taken.
#include "platform/behavior/BehaviorTask.h"

namespace ff {

class CharacterHandleWeapon;
class WeaponAim;

class MyAimTarget : public BehaviorTask {
public:
    static void DeclarePorts(BehaviorPorts& ports) {
        ports.Input<Ref<Entity>>("target").Variable("target");
        ports.Input<bool>("pauseAim").Variable("pauseAim");
        ports.Input<Vec2>("pauseAimVector").Variable("pauseAimVector");
    }

protected:
    void OnAwake() override;
    BehaviorStatus OnUpdate() override;

private:
    Ref<CharacterHandleWeapon> handleWeapon_;
    Ref<WeaponAim> weaponAim_;
    Vec2 weaponAimDirection_;
};

}  // namespace ff
