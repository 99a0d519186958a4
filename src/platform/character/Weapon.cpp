/*
 * Runs a weapon as a small state machine whose delay and reload share one deadline, stateEnd_.
 * WeaponInputStart acts only on an idle weapon: it calls the virtual WeaponUse, takes the ammo and
 * enters the delay. Update then checks the deadline each frame and brings the weapon back to idle.
 * ProjectileWeapon adds its shots by overriding WeaponUse and calling this one first.
 */
#include "platform/character/Weapon.h"

#include "platform/audio/SoundManager.h"
#include "platform/character/Character.h"
#include "platform/character/CharacterHandleWeapon.h"
#include "platform/character/Feedbacks.h"
#include "platform/character/WeaponAim.h"
#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/core/Time.h"

namespace ff {

void Weapon::Awake() {
    aim_ = entity()->GetComponentInChildren<WeaponAim>(true);
    // A count above 0 set before waking is kept; otherwise the magazine starts full.
    if (magazineBased && currentAmmoLoaded <= 0) currentAmmoLoaded = magazineSize;
    fsm_.ChangeState(WeaponStates::WeaponIdle);
}

void Weapon::SetOwner(Character* owner, CharacterHandleWeapon* handleWeapon) {
    owner_ = owner;
    handleWeapon_ = handleWeapon;
}

void Weapon::WeaponInputStart() {
    if (!IsIdle()) return;
    // With 2 rounds left and 3 needed per shot, the press fires nothing and the 2 rounds stay; at
    // most it starts a reload.
    if (magazineBased && currentAmmoLoaded < ammoConsumedPerShot) {
        if (autoReload) InitiateReloadWeapon();
        return;
    }
    ChangeState(WeaponStates::WeaponUse);
    ++useCount_;
    WeaponUse();
    if (magazineBased) currentAmmoLoaded -= ammoConsumedPerShot;
    if (timeBetweenUses > 0.f) {
        stateEnd_ = time().time + double(timeBetweenUses);
        ChangeState(WeaponStates::WeaponDelayBetweenUses);
    } else {
        // With no delay the weapon is idle again before the call returns, so another press can
        // fire in the same frame.
        ChangeState(WeaponStates::WeaponIdle);
    }
}

void Weapon::WeaponUse() {
    Vec2 at = entity()->position();
    if (!weaponUseSfx.empty()) engine().Service<SoundManager>().PlaySound(weaponUseSfx, at);
    if (Feedbacks* f = weaponUsedFeedback.get()) f->PlayFeedbacks(at);
}

void Weapon::InitiateReloadWeapon() {
    // Ignoring a call during a reload keeps repeated presses from pushing the deadline back.
    if (!magazineBased || weaponState() == WeaponStates::WeaponReload) return;
    stateEnd_ = time().time + double(reloadTime);
    ChangeState(WeaponStates::WeaponReload);
    if (!reloadSfx.empty()) engine().Service<SoundManager>().PlaySound(reloadSfx, entity()->position());
}

// This drops a running reload without filling the magazine, since the refill happens only when the
// deadline passes in the reload state.
void Weapon::TurnWeaponOff() { ChangeState(WeaponStates::WeaponIdle); }

void Weapon::Update() { ProcessWeaponState(); }

void Weapon::ProcessWeaponState() {
    switch (weaponState()) {
        case WeaponStates::WeaponDelayBetweenUses:
            if (time().time >= stateEnd_) ChangeState(WeaponStates::WeaponIdle);
            break;
        case WeaponStates::WeaponReload:
            if (time().time >= stateEnd_) {
                currentAmmoLoaded = magazineSize;
                ChangeState(WeaponStates::WeaponIdle);
            }
            break;
        default:
            break;
    }
}

}  // namespace ff
