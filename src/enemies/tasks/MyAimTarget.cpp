/*
 * Turns the weapon's aim towards the target, unless the tree's pause flag asks for a stored
 * direction instead. The flag is read on each update, so a freeze begins and ends without
 * restarting the task.
 */
#include "enemies/tasks/MyAimTarget.h"

#include "platform/character/CharacterHandleWeapon.h"
#include "platform/character/Weapon.h"
#include "platform/character/WeaponAim.h"

namespace ff {

void MyAimTarget::OnAwake() {
    handleWeapon_ = GetComponent<CharacterHandleWeapon>();
}

BehaviorStatus MyAimTarget::OnUpdate() {
    if (GetInput<bool>("pauseAim")) {
        // The pause uses only the aim already cached; with none it still reports Running.
        if (WeaponAim* aim = weaponAim_.get()) aim->SetCurrentAim(GetInput<Vec2>("pauseAimVector"));
        return BehaviorStatus::Running;
    }
    CharacterHandleWeapon* handler = handleWeapon_.get();
    Weapon* weapon = handler ? handler->CurrentWeapon() : nullptr;
    if (!weaponAim_ && weapon) weaponAim_ = weapon->weaponAim();
    WeaponAim* aim = weaponAim_.get();
    if (!aim) return BehaviorStatus::Failure;
    // No target yet: the weapon keeps pointing where it did.
    if (Ref<Entity> target = GetInput<Ref<Entity>>("target")) {
        Vec2 from = weapon ? weapon->entity()->position() : aim->entity()->position();
        // Not normalised: a weapon at (2, 1) and a target at (5, 5) give (3, 4).
        weaponAimDirection_ = target->position() - from;
        aim->SetCurrentAim(weaponAimDirection_);
    }
    return BehaviorStatus::Running;
}

}  // namespace ff
