/*
 * Copies the controller's current direction into the weapon's aim on each update. The aim is
 * cached between updates and looked up again when the reference is empty.
 */
#include "enemies/tasks/MyAimDirection2D.h"

#include "platform/character/CharacterHandleWeapon.h"
#include "platform/character/TopDownController2D.h"
#include "platform/character/Weapon.h"
#include "platform/character/WeaponAim.h"

namespace ff {

void MyAimDirection2D::OnAwake() {
    handleWeapon_ = GetComponent<CharacterHandleWeapon>();
    controller_ = GetComponent<TopDownController2D>();
}

void MyAimDirection2D::OnStart() { GrabAim(); }

void MyAimDirection2D::GrabAim() {
    // Cleared first, so that an enemy without a weapon does not go on steering the aim of an
    // earlier one.
    weaponAim_.reset();
    if (CharacterHandleWeapon* h = handleWeapon_.get())
        if (Weapon* w = h->CurrentWeapon()) weaponAim_ = w->weaponAim();
}

BehaviorStatus MyAimDirection2D::OnUpdate() {
    // Without a controller the last direction read stays in use.
    if (TopDownController2D* c = controller_.get()) weaponAimDirection_ = c->currentDirection();
    if (!weaponAim_) GrabAim();
    WeaponAim* aim = weaponAim_.get();
    if (!aim) return BehaviorStatus::Failure;
    aim->SetCurrentAim(weaponAimDirection_);
    return BehaviorStatus::Running;
}

}  // namespace ff
