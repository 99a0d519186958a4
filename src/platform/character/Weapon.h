#pragma once
/// A weapon: a component on a weapon entity, held by a character's `CharacterHandleWeapon`
/// (which sets the owner when it equips it). Its state machine starts idle; one shot request
/// (`WeaponInputStart`) while idle makes one use, then the weapon waits `timeBetweenUses` before
/// it is idle again. A magazine is optional: a magazine weapon with too little ammunition loaded
/// refuses the shot and, with `autoReload`, reloads for `reloadTime`.
///
/// `CoolDownTime` is the weapon's cooldown between shots as the player's weapon slots enforce it;
/// the weapon itself does not look at it. The weapon entity and its children belong to the
/// holder's attachment; the weapon holds its owner and its aim by weak reference.
#include <string>

#include "platform/audio/AudioClipRef.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/StateMachine.h"

namespace ff {

class Character;
class CharacterHandleWeapon;
class Feedbacks;
class WeaponAim;

enum class WeaponStates { WeaponIdle, WeaponUse, WeaponDelayBetweenUses, WeaponReload };

class Weapon : public Component {
public:
    /// The item this weapon came from ("" for one equipped without an item).
    std::string weaponID;
    /// Seconds from a use until the next shot request is taken.
    float timeBetweenUses = 0.2f;
    /// The player's slot cooldown between shots, seconds.
    float CoolDownTime = 0.5f;
    bool magazineBased = false;
    int magazineSize = 10;
    int ammoConsumedPerShot = 1;
    bool autoReload = true;
    float reloadTime = 1.f;
    /// Ammunition loaded; a magazine weapon starts full.
    int currentAmmoLoaded = 0;
    AudioClipRef weaponUseSfx;
    AudioClipRef reloadSfx;
    /// Played at the weapon's position on every use.
    Ref<Feedbacks> weaponUsedFeedback;

    WeaponStates weaponState() const { return fsm_.State(); }
    bool IsIdle() const { return fsm_.State() == WeaponStates::WeaponIdle; }
    /// One shot request: a use when idle and loaded; ignored otherwise.
    void WeaponInputStart();
    /// Starts a reload (magazine weapons only).
    void InitiateReloadWeapon();
    /// Back to idle at once (when unequipped or interrupted).
    void TurnWeaponOff();

    Character* owner() const { return owner_.get(); }
    CharacterHandleWeapon* handleWeapon() const { return handleWeapon_.get(); }
    void SetOwner(Character* owner, CharacterHandleWeapon* handleWeapon);
    /// The aim on the weapon's entity or its children, or null.
    WeaponAim* weaponAim() const { return aim_.get(); }
    /// Uses made since creation.
    int useCount() const { return useCount_; }

    void Awake() override;
    void Update() override;

protected:
    /// One use: sound and feedbacks here; projectile weapons spawn their shots.
    virtual void WeaponUse();
    /// Moves the timed states on; runs every frame.
    virtual void ProcessWeaponState();
    void ChangeState(WeaponStates s) { fsm_.ChangeState(s); }

private:
    StateMachine<WeaponStates> fsm_{this};
    Ref<Character> owner_;
    Ref<CharacterHandleWeapon> handleWeapon_;
    Ref<WeaponAim> aim_;
    double stateEnd_ = 0.0;
    int useCount_ = 0;
};

}  // namespace ff
