/*
 * Starts a shot whenever the weapon is idle and counts down the shots left, which OnStart refills
 * from `shootTimes`. The weapon is fetched on each update, so a change of weapon carries on the
 * same burst.
 */
#include "enemies/tasks/MyShoot2D.h"

#include "platform/character/CharacterHandleWeapon.h"
#include "platform/character/CharacterOrientation2D.h"
#include "platform/character/Weapon.h"

namespace ff {

void MyShoot2D::OnAwake() {
    orientation_ = GetComponent<CharacterOrientation2D>();
    handleWeapon_ = GetComponent<CharacterHandleWeapon>();
}

void MyShoot2D::OnStart() { shootTimesRemains_ = GetInput<int>("shootTimes"); }

BehaviorStatus MyShoot2D::OnUpdate() {
    CharacterHandleWeapon* handler = handleWeapon_.get();
    Weapon* weapon = handler ? handler->CurrentWeapon() : nullptr;
    if (!weapon) return BehaviorStatus::Failure;
    if (weapon->IsIdle()) {
        const int shootTimes = GetInput<int>("shootTimes");
        // With `shootTimes` 2, idle updates fire at counts 2 and 1, and the next finds 0 and
        // succeeds.
        if (shootTimes != 0 && shootTimesRemains_ <= 0) return BehaviorStatus::Success;
        --shootTimesRemains_;
        handler->ShootStart();
    }
    if (GetInput<bool>("FaceTarget")) {
        CharacterOrientation2D* orientation = orientation_.get();
        Ref<Entity> target = GetInput<Ref<Entity>>("target");
        if (orientation && target) orientation->Face(!(entity()->position().x > target->position().x));
    }
    return BehaviorStatus::Running;
}

}  // namespace ff
