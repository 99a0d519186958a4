/*
 * Takes a trigger contact through its tests and on to damage, knockback, feedback and self-damage.
 * Colliding drops ignored entities and other layers, then looks for a Health on the entity or its
 * parents to choose between the two hit handlers. Both handlers end in SelfDamage and a feedback
 * played at the stored collision point, so that point has to be set before they run.
 */
#include "platform/character/DamageOnTouch.h"

#include "platform/character/Character.h"
#include "platform/character/Feedbacks.h"
#include "platform/character/Health.h"
#include "platform/character/Projectile.h"
#include "platform/character/TopDownController2D.h"
#include "platform/core/Entity.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace ff {

void DamageOnTouch::IgnoreEntity(Entity* e) {
    if (e && !IsIgnored(e)) ignoredEntities.emplace_back(e);
}

void DamageOnTouch::StopIgnoringEntity(Entity* e) {
    // A null argument removes the entries whose reference is null.
    std::erase_if(ignoredEntities, [e](const Ref<Entity>& r) { return r.get() == e; });
}

bool DamageOnTouch::IsIgnored(const Entity* e) const {
    // Null counts as ignored, so Colliding returns before it reads the entity's layer.
    if (!e) return true;
    if (owner.get() == e) return true;
    for (auto& r : ignoredEntities)
        if (r.get() == e) return true;
    return false;
}

void DamageOnTouch::Colliding(Collider2D& collider) {
    if (!IsActiveAndEnabled()) return;
    Entity* other = collider.entity();
    if (IsIgnored(other)) return;
    if ((targetLayerMask & Layers::Mask(other->layer())) == 0) return;
    // This is the component's own position, not the point where the shapes meet.
    collisionPoint_ = entity()->position();
    if (Health* h = other->GetComponentInParent<Health>())
        OnCollideWithDamageable(*h);
    else
        OnCollideWithNonDamageable();
}

void DamageOnTouch::OnCollideWithDamageable(Health& health) {
    // Returns before SelfDamage, so a dead or invulnerable target does not use up a shot.
    if (health.currentHealth <= 0 || health.invulnerable) return;
    ApplyKnockback(health);
    if (damageCaused > 0) health.Damage(damageCaused, entity(), invincibilityDuration, invincibilityDuration);
    SelfDamage(damageTakenEveryTime + damageTakenDamageable);
    if (Feedbacks* f = hitDamageableFeedback.get()) f->PlayFeedbacks(collisionPoint_);
}

void DamageOnTouch::OnCollideWithNonDamageable() {
    SelfDamage(damageTakenEveryTime + damageTakenNonDamageable);
    if (Feedbacks* f = hitNonDamageableFeedback.get()) f->PlayFeedbacks(collisionPoint_);
}

void DamageOnTouch::ApplyKnockback(Health& health) {
    if (damageCausedKnockbackType != KnockbackStyles::AddForce) return;
    if (damageCausedKnockbackForce.SqrLength() <= 0.f || health.immuneToKnockback) return;
    Character* c = health.character();
    TopDownController2D* controller =
        c ? c->controller() : health.entity()->GetComponent<TopDownController2D>();
    if (!controller) return;
    Vec2 dir;
    if (damageCausedKnockbackDirection == KnockbackDirections::BasedOnSpeed) {
        if (Projectile* p = GetComponent<Projectile>())
            dir = p->direction;
        else if (Rigidbody2D* rb = GetComponent<Rigidbody2D>())
            dir = rb->velocity();
    }
    // Reached with a zero direction when the knockback is not based on speed, or when no
    // projectile or body gives a usable one; the push then points away from the owner, or from
    // this entity if there is no owner.
    if (dir.SqrLength() < 1e-12f) {
        Entity* from = owner.get() ? owner.get() : entity();
        dir = health.entity()->position() - from->position();
    }
    dir = dir.Normalized();
    // The force scales each axis separately, so it can bend the direction: (0.6, 0.8) with force
    // (10, 5) gives (6, 4), a push of length about 7.2.
    Vec2 push{dir.x * damageCausedKnockbackForce.x, dir.y * damageCausedKnockbackForce.y};
    controller->Impact(push, push.Length());
}

void DamageOnTouch::SelfDamage(int damage) {
    // A sum of zero has to stop here, or a projectile without health would expire on a hit that
    // costs it nothing.
    if (damage <= 0) return;
    if (Health* own = GetComponent<Health>()) {
        own->Damage(damage, entity(), 0.f, 0.f);
    } else if (Projectile* p = GetComponent<Projectile>()) {
        p->Expire();  // a shot without health of its own ends on its hit
    }
}

}  // namespace ff
