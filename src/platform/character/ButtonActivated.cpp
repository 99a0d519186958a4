/*
 * Tracks which character stands in a trigger zone and turns a button press, or mere entry, into a
 * use. The trigger callbacks keep the occupant and a count of its colliders, and call the enter
 * and exit hooks when the first comes in and the last leaves. Update polls the occupant's button
 * and calls TriggerButtonAction, which checks the limits, counts the use and runs the listeners.
 */
#include "platform/character/ButtonActivated.h"

#include "platform/character/Character.h"
#include "platform/character/InputManager.h"
#include "platform/core/Entity.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace ff {

Character* ButtonActivated::CharacterOf(Collider2D& other) const {
    // The rigidbody's entity is preferred because a collider may sit on a child of the body; the
    // character is then searched upward from there.
    Entity* e = other.attachedRigidbody() ? other.attachedRigidbody()->entity() : other.entity();
    Character* c = e ? e->GetComponentInParent<Character>() : nullptr;
    if (!c) return nullptr;
    if (requiresPlayerType && !c->IsPlayer()) return nullptr;
    return c;
}

void ButtonActivated::OnTriggerEnter2D(Collider2D& other) {
    Character* c = CharacterOf(other);
    if (!c) return;
    Character* in = inside_.get();
    if (in && in != c) return;  // one user at a time
    if (in) {
        ++collidersInside_;  // another collider of the same character
        return;
    }
    inside_ = c;
    collidersInside_ = 1;
    TriggerEnter(*c);
}

void ButtonActivated::OnTriggerExit2D(Collider2D& other) {
    Character* c = CharacterOf(other);
    if (!c || c != inside_.get()) return;
    // With two colliders inside the count is 2; the first to leave makes it 1 and the character
    // still counts as inside.
    if (--collidersInside_ > 0) return;
    collidersInside_ = 0;
    inside_.reset();
    TriggerExit(*c);
}

void ButtonActivated::OnDisable() {
    // A zone switched off (its room hidden) no longer holds anyone.
    Character* c = inside_.get();
    // Cleared before the hook runs, as in the normal exit, so characterInside() is already null
    // there.
    inside_.reset();
    collidersInside_ = 0;
    if (c) TriggerExit(*c);
}

void ButtonActivated::TriggerEnter(Character& /*character*/) {
    ShowPrompt(activable_);
    if (autoActivation && activable_) TriggerButtonAction();
}

void ButtonActivated::TriggerExit(Character& /*character*/) { ShowPrompt(false); }

void ButtonActivated::Update() {
    if (autoActivation || !activable_) return;
    Character* c = inside_.get();
    if (!c || c->condition() != CharacterConditions::Normal) return;
    InputManager* im = c->linkedInputManager();
    if (im && im->InteractButton().IsDown()) TriggerButtonAction();
}

bool ButtonActivated::CanUse() const {
    if (!activable_) return false;
    if (!unlimitedActivations && activations_ >= maxNumberOfActivations) return false;
    // The last use starts at -1e9, so the first use is not held back by an ordinary delay.
    return time().time - lastUse_ >= double(delayBetweenUses);
}

void ButtonActivated::NoteUse() {
    ++activations_;
    lastUse_ = time().time;
}

void ButtonActivated::TriggerButtonAction() {
    if (!CanUse()) return;
    NoteUse();
    // A listener registered without an owner stays; one whose owner has since been destroyed is
    // dropped.
    std::erase_if(onActivation_, [](const Listener& l) { return l.hasOwner && !l.owner; });
    for (size_t i = 0; i < onActivation_.size(); ++i) {
        // Going by index and calling a copy lets a listener register another one, which may
        // reallocate the vector during the loop.
        auto fn = onActivation_[i].fn;
        if (fn) fn();
    }
    if (!unlimitedActivations && activations_ >= maxNumberOfActivations) DisableZone();
}

void ButtonActivated::DisableZone() {
    activable_ = false;
    ShowPrompt(false);
}

void ButtonActivated::OnActivation(Object* owner, std::function<void()> fn) {
    onActivation_.push_back({owner != nullptr, Ref<Object>(owner), std::move(fn)});
}

void ButtonActivated::ShowPrompt(bool on) {
    if (Entity* p = buttonPrompt.get()) p->SetActive(on);
}

}  // namespace ff
