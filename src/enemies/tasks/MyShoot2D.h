#pragma once
/// Fires a burst of `shootTimes` shots with the weapon in hand, each started when the weapon is
/// idle again, so the shots are one use cycle of the weapon apart; succeeds at the first idle
/// tick after the last. `shootTimes` 0 fires until a composite stops the task. With
/// `FaceTarget` the enemy faces the target while it fires. Fails while it holds no weapon.
#include "platform/behavior/BehaviorTask.h"

namespace ff {

class CharacterHandleWeapon;
class CharacterOrientation2D;

class MyShoot2D : public BehaviorTask {
public:
    static void DeclarePorts(BehaviorPorts& ports) {
        ports.Input<Ref<Entity>>("target").Variable("target");
        ports.Input<bool>("FaceTarget").Default(true);
        ports.Input<int>("shootTimes").Variable("ShootTimesContinue");
    }

    int shootTimesRemains() const { return shootTimesRemains_; }

protected:
    void OnAwake() override;
    void OnStart() override;
    BehaviorStatus OnUpdate() override;

private:
    Ref<CharacterOrientation2D> orientation_;
    Ref<CharacterHandleWeapon> handleWeapon_;
    int shootTimesRemains_ = 0;
};

}  // namespace ff
