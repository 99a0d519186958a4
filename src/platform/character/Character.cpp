/*
 * Drives the abilities of one character and holds the condition they share. Abilities are
 * collected in Awake or register themselves, are initialised in Start, and from then on are run by
 * Update. A change of condition stops the controller, and death also resets the abilities.
 */
#include "platform/character/Character.h"

#include <algorithm>

#include "platform/character/CharacterAbility.h"
#include "platform/character/Health.h"
#include "platform/character/InputManager.h"
#include "platform/character/TopDownController2D.h"
#include "platform/core/Entity.h"
#include "platform/render/Animator.h"

namespace ff {

void Character::FindParts() {
    // Called from both Awake and Start; parts already found are kept, so the second call fills in
    // only what was missing.
    if (!controller_) controller_ = GetComponent<TopDownController2D>();
    if (!health_) health_ = GetComponent<Health>();
    if (!animator_) animator_ = entity()->GetComponentInChildren<Animator>(true);
}

void Character::Awake() {
    FindParts();
    // Abilities attached before the character could not find it when they woke.
    for (CharacterAbility* a : entity()->GetComponents<CharacterAbility>()) RegisterAbility(*a);
}

void Character::RegisterAbility(CharacterAbility& ability) {
    // The scan in Awake and an ability's own call can both offer the same ability; listing it
    // twice would run it twice a frame.
    for (const auto& a : abilities_)
        if (a.get() == &ability) return;
    abilities_.emplace_back(&ability);
    ability.character_ = this;
    if (initialised_) ability.RunInitialization();
}

void Character::Start() {
    FindParts();
    // A manager set before Start is kept; the lookup by player ID is only the fallback.
    if (IsPlayer() && !inputManager_) inputManager_ = InputManager::Find(*scene(), playerID);
    initialised_ = true;
    // By index: an initialisation may add abilities.
    for (size_t i = 0; i < abilities_.size(); ++i)
        if (CharacterAbility* a = abilities_[i].get()) a->RunInitialization();
}

void Character::Update() {
    if (std::any_of(abilities_.begin(), abilities_.end(), [](const Ref<CharacterAbility>& a) { return !a; }))
        std::erase_if(abilities_, [](const Ref<CharacterAbility>& a) { return !a; });
    // Two passes, so input has been read for the whole list before the first ability processes.
    // The state is tested again at each turn, so an ability switched off by an earlier one is
    // skipped in the same frame.
    for (size_t i = 0; i < abilities_.size(); ++i)
        if (CharacterAbility* a = abilities_[i].get(); a && a->IsActiveAndEnabled() && a->initialised()) a->HandleInput();
    for (size_t i = 0; i < abilities_.size(); ++i)
        if (CharacterAbility* a = abilities_[i].get(); a && a->IsActiveAndEnabled() && a->initialised())
            a->ProcessAbility();
}

void Character::SetCondition(CharacterConditions condition) {
    // Repeating the current condition does nothing, so a second Dead does not reset the abilities
    // again.
    if (condition_ == condition) return;
    condition_ = condition;
    if (condition != CharacterConditions::Normal) {
        if (auto* c = controller_.get()) c->Stop();
        if (condition == CharacterConditions::Dead) ResetAbilities();
    }
}

void Character::SetInputManager(InputManager* manager) { inputManager_ = manager; }

void Character::Freeze() {
    if (condition_ == CharacterConditions::Normal) SetCondition(CharacterConditions::Frozen);
}

void Character::UnFreeze() {
    if (condition_ == CharacterConditions::Frozen) SetCondition(CharacterConditions::Normal);
}

void Character::ResetAbilities() {
    // Disabled abilities are reset too, unlike in Update; those not yet initialised are skipped.
    for (size_t i = 0; i < abilities_.size(); ++i)
        if (CharacterAbility* a = abilities_[i].get(); a && a->initialised()) a->ResetAbility();
}

}  // namespace ff
