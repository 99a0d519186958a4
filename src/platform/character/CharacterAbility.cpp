/*
 * Ties an ability to its character and gives it the shared lookups. Awake registers the ability
 * with a Character on the same entity, and RunInitialization lets the virtual Initialization
 * through once, which caches the controller and health. The input manager and animator are fetched
 * through the character on each call instead, so both come back null while character_ is null.
 */
#include "platform/character/CharacterAbility.h"

#include "platform/audio/SoundManager.h"
#include "platform/character/Character.h"
#include "platform/character/Health.h"
#include "platform/character/TopDownController2D.h"
#include "platform/core/Engine.h"
#include "platform/core/Entity.h"

namespace ff {

void CharacterAbility::Awake() {
    if (auto* c = GetComponent<Character>()) c->RegisterAbility(*this);
}

void CharacterAbility::RunInitialization() {
    if (initialised_) return;
    // Set before the virtual call, so a nested call from an override returns at once.
    initialised_ = true;
    Initialization();
}

void CharacterAbility::Initialization() {
    controller_ = GetComponent<TopDownController2D>();
    health_ = GetComponent<Health>();
}

bool CharacterAbility::AbilityAuthorized() const {
    const Character* c = character_.get();
    return abilityPermitted && c && c->condition() == CharacterConditions::Normal;
}

InputManager* CharacterAbility::inputManager() const {
    const Character* c = character_.get();
    return c ? c->linkedInputManager() : nullptr;
}

Animator* CharacterAbility::animator() const {
    const Character* c = character_.get();
    return c ? c->animator() : nullptr;
}

void CharacterAbility::PlayAbilityStartSfx() { PlaySfx(abilityStartSfx); }
void CharacterAbility::PlayAbilityStopSfx() { PlaySfx(abilityStopSfx); }

void CharacterAbility::PlaySfx(const AudioClipRef& clip) {
    if (clip.empty()) return;
    engine().Service<SoundManager>().PlaySound(clip, entity()->position());
}

}  // namespace ff
