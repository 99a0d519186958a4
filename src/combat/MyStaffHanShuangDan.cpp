/*
 * Hits an entering body at most once during a short life, with `entities` as the record of bodies
 * already met. OnEnable finds out whether a pooled effect holds the area; if so, it sets the timer
 * that switches the area off, otherwise Start sets one that destroys it.
 */
#include "combat/MyStaffHanShuangDan.h"

#include "combat/CharacterSkillState.h"
#include "platform/character/Health.h"
#include "platform/character/PooledEffect.h"
#include "platform/core/Entity.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider2D.h"

namespace ff {

void MyStaffHanShuangDan::OnEnable() {
    pooled_ = PooledEffect::Holds(*entity());
    if (!pooled_) return;
    entities.clear();
    timer_ = scene()->timers().After(kLifeTime, [this] {
        // Cleared before the entity is switched off, so OnDisable finds no timer left to cancel.
        timer_ = 0;
        entity()->SetActive(false);
    }, false, this);
}

void MyStaffHanShuangDan::OnDisable() {
    if (timer_ && scene()) scene()->timers().Cancel(timer_);
    timer_ = 0;
}

void MyStaffHanShuangDan::Start() {
    if (pooled_) return;
    Ref<Entity> self(entity());
    Scene* s = scene();
    // The callback goes through a Ref, so an entity that is already gone is not destroyed twice.
    s->timers().After(kLifeTime, [self, s] {
        if (Entity* e = self.get()) s->Destroy(e);
    }, false, this);
}

void MyStaffHanShuangDan::OnTriggerEnter2D(Collider2D& other) {
    Entity* body = other.entity();
    if (body->CompareTag(dontShootTag)) return;
    for (auto& r : entities)
        if (r.get() == body) return;
    entities.emplace_back(body);
    Health* h = body->GetComponent<Health>();
    if (!h) return;
    // With damage 10, a body at health 11 is hit and frozen, one at 10 is hit without freezing,
    // and one at 0 is not hit.
    if (damage < h->currentHealth) {
        h->Damage(damage, entity(), invincibilityDuration, invincibilityDuration);
        if (auto* state = body->GetComponent<CharacterSkillState>(); state && frozeTime > 0.f) state->SetFrozen(frozeTime);
    } else if (h->currentHealth > 0) {
        h->Damage(damage, entity(), invincibilityDuration, invincibilityDuration);
    }
}

}  // namespace ff
