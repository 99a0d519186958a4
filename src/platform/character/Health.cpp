/*
 * Carries a hit from the guard checks through the new health value, the hit listeners, the bus
 * event and the feedback, then into the invincibility window or the kill step. Healing and direct
 * sets skip that path and only clamp to the maximum and refresh the bar. The window is a routine
 * that clears `invulnerable` when it runs out, so it shares that flag with whoever sets it
 * directly.
 */
#include "platform/character/Health.h"

#include <algorithm>

#include "platform/character/Character.h"
#include "platform/character/Feedbacks.h"
#include "platform/character/HealthBar.h"
#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Animator.h"

namespace ff {

void Health::Awake() {
    character_ = GetComponent<Character>();
    animator_ = entity()->GetComponentInChildren<Animator>(true);
}

void Health::Start() { Initialization(); }

void Health::Initialization() {
    currentHealth = initialHealth;
    if (!character_) character_ = GetComponent<Character>();
}

void Health::Damage(int damage, Entity* instigator, float /*flickerDuration*/, float invincibilityDuration) {
    if (invulnerable) return;
    // With an initial health of 0 this check lets the hit through: 1 damage takes 0 to -1, back to
    // 0 and on to `Kill`.
    if (currentHealth <= 0 && initialHealth != 0) return;

    int previous = currentHealth;
    currentHealth -= damage;
    // Hit listeners run before the clamp: 5 damage on 3 health lets them read -2, while the event
    // below carries 0, with 3 as the previous health.
    RaiseHit();
    if (currentHealth < 0) currentHealth = 0;
    engine().events().Raise(HealthDamageEvent{this, character_.get(), instigator, currentHealth, damage, previous});
    if (Animator* a = animator_.get()) a->SetTrigger("Damage");
    if (Feedbacks* f = damageFeedbacks.get()) f->PlayFeedbacks(entity()->position());

    if (invincibilityDuration > 0.f && currentHealth > 0) {
        DamageDisabled();
        EnableDamageAfterDelay(invincibilityDuration);
    }
    if (currentHealth <= 0) {
        currentHealth = 0;
        UpdateHealthBar(true);
        Kill();
    } else {
        UpdateHealthBar(true);
    }
}

void Health::Kill() {
    currentHealth = 0;
    if (Character* c = character_.get()) c->SetCondition(CharacterConditions::Dead);
    if (disableCollisionsOnDeath)
        for (auto& c : entity()->components())  // no list made: shots die here many times a second
            if (auto* col = dynamic_cast<Collider2D*>(c.get())) col->SetEnabled(false);
    if (Feedbacks* f = deathFeedbacks.get()) f->PlayFeedbacks(entity()->position());
    // Listeners and the bus hear of the death before any destruction is asked for, so they can
    // still use the entity.
    RaiseDeath();
    engine().events().Raise(HealthDeathEvent{this, character_.get()});
    if (destroyOnDeath) {
        if (delayBeforeDestruction > 0.f)
            scene()->timers().After(delayBeforeDestruction, [this] { DestroyObject(); }, false, this);
        else
            DestroyObject();
    }
}

void Health::DestroyObject() {
    if (Entity* e = entity(); e && scene()) scene()->Destroy(e);
}

void Health::GetHealth(int health, Entity* /*instigator*/) {
    currentHealth = std::min(currentHealth + health, maximumHealth);
    UpdateHealthBar(true);
}

void Health::SetHealth(int health) {
    currentHealth = std::min(health, maximumHealth);
    UpdateHealthBar(false);
}

void Health::ResetHealthToMaxHealth() {
    currentHealth = maximumHealth;
    UpdateHealthBar(false);
}

void Health::UpdateHealthBar(bool show) {
    if (HealthBar* bar = GetComponent<HealthBar>()) bar->UpdateBar(float(currentHealth), 0.f, float(maximumHealth), show);
}

void Health::DamageDisabled() { invulnerable = true; }

void Health::DamageEnabled() { invulnerable = false; }

void Health::EnableDamageAfterDelay(float delay) {
    // Without this stop, an older delay would end a newer one early: 1 s asked at 0 and 2 s asked
    // at 0.5 must end at 2.5, not at 1.
    if (enableRoutine_) StopRoutine(enableRoutine_);
    enableRoutine_ = StartRoutine(EnableAfter(delay));
}

Routine Health::EnableAfter(float delay) {
    co_await WaitSeconds(delay);
    enableRoutine_ = 0;
    DamageEnabled();
}

void Health::OnHit(Object* owner, std::function<void()> fn) {
    // A destroyed owner and a null one both read as null later; the stored flag tells them apart,
    // so ownerless listeners are kept.
    onHit_.push_back({owner != nullptr, Ref<Object>(owner), std::move(fn)});
}

void Health::OnDeath(Object* owner, std::function<void()> fn) {
    onDeath_.push_back({owner != nullptr, Ref<Object>(owner), std::move(fn)});
}

void Health::RaiseHit() { Call(onHit_); }
void Health::RaiseDeath() { Call(onDeath_); }

void Health::Call(std::vector<Listener>& list) {
    std::erase_if(list, [](const Listener& l) { return l.hasOwner && !l.owner; });
    // By index and on a copy of the action: a listener may add listeners.
    for (size_t i = 0; i < list.size(); ++i) {
        auto fn = list[i].fn;
        if (fn) fn();
    }
}

}  // namespace ff
