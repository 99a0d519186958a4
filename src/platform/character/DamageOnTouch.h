#pragma once
/// Touch damage: on every trigger contact (enter and stay) with an entity of its target layers,
/// it hurts that entity's health and may push it back; shots, explosions, hazards and enemy
/// bodies carry it. It ignores its owner and the entities on its ignore list. After a hit on a
/// body with health it takes `damageTakenEveryTime` + `damageTakenDamageable` itself (a shot with
/// health 1 dies by it); after a hit on one without health (a wall) `damageTakenEveryTime` +
/// `damageTakenNonDamageable`. The game's version replaces the three steps below.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Layers.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace ff {

class Collider2D;
class Feedbacks;
class Health;

enum class KnockbackStyles { NoKnockback, AddForce };
enum class KnockbackDirections { BasedOnOwnerPosition, BasedOnSpeed };

class DamageOnTouch : public Component {
public:
    LayerMask targetLayerMask = 0;
    /// Never hurt; the owner is ignored as well.
    std::vector<Ref<Entity>> ignoredEntities;
    /// Who dealt it (the shooter of a shot); may be null.
    Ref<Entity> owner;
    int damageCaused = 10;
    float invincibilityDuration = 0.5f;
    /// Per axis, applied along the knockback direction.
    Vec2 damageCausedKnockbackForce;
    KnockbackStyles damageCausedKnockbackType = KnockbackStyles::AddForce;
    KnockbackDirections damageCausedKnockbackDirection = KnockbackDirections::BasedOnOwnerPosition;
    int damageTakenEveryTime = 0;
    int damageTakenDamageable = 0;
    int damageTakenNonDamageable = 0;
    Ref<Feedbacks> hitDamageableFeedback;
    Ref<Feedbacks> hitNonDamageableFeedback;

    void IgnoreEntity(Entity* e);
    void StopIgnoringEntity(Entity* e);
    void ClearIgnoreList() { ignoredEntities.clear(); }
    bool IsIgnored(const Entity* e) const;
    /// Where the last contact that passed the tests happened.
    Vec2 collisionPoint() const { return collisionPoint_; }

    /// The contact test and dispatch; called on every contact.
    virtual void Colliding(Collider2D& collider);
    /// A hit on a body with health.
    virtual void OnCollideWithDamageable(Health& health);
    /// A hit on a body without health.
    virtual void OnCollideWithNonDamageable();
    /// The damage the component deals to itself (its own health, or a shot without one ends).
    virtual void SelfDamage(int damage);

    void OnTriggerEnter2D(Collider2D& other) override { Colliding(other); }
    void OnTriggerStay2D(Collider2D& other) override { Colliding(other); }

protected:
    /// Pushes the body of `health` back as configured.
    void ApplyKnockback(Health& health);
    void SetCollisionPoint(Vec2 p) { collisionPoint_ = p; }

private:
    Vec2 collisionPoint_;
};

}  // namespace ff
