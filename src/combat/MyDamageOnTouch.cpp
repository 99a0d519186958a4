#include "combat/MyDamageOnTouch.h"

#include "combat/CharacterSkillState.h"
#include "platform/character/Character.h"
#include "platform/character/Feedbacks.h"
#include "platform/character/Health.h"
#include "platform/character/TopDownController2D.h"
#include "platform/core/Entity.h"
#include "platform/core/Layers.h"
#include "platform/core/Time.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "player/MyCharacterSkillShield.h"

namespace ff {

void MyDamageOnTouch::Awake() {
    DamageOnTouch::Awake();
    nearWalls_.reserve(8);  // grown here, not during a fight
}

void MyDamageOnTouch::OnEnable() {
    DamageOnTouch::OnEnable();
    originPos_ = entity()->position();
    boomed = false;
}

void MyDamageOnTouch::Colliding(Collider2D& collider) {
    Entity* other = collider.entity();
    if (other->layer() == Layers::Obstacles && WallNearOrigin(collider)) return;
    if ((DamageOnlyOneObject && boomed) || !IsActiveAndEnabled() || IsIgnored(other)) return;
    if ((targetLayerMask & Layers::Mask(other->layer())) == 0 || time().time == 0.0) return;
    SetCollisionPoint(entity()->position());
    if (Health* h = other->GetComponentInParent<Health>())
        OnCollideWithDamageable(*h);
    else if (!collider.isTrigger())  // a trigger without health marks an area (floor kept clear): no wall
        OnCollideWithNonDamageable();
}

bool MyDamageOnTouch::WallNearOrigin(Collider2D& wall) {
    // By the wall's shapes, not its entity's position (a room's walls are one tilemap entity), and
    // only while the shot itself is still near where it appeared, so the far walls of that same
    // tilemap stop it.
    if (distance <= 0.f || Vec2::Distance(entity()->position(), originPos_) > distance) return false;
    scene()->System<PhysicsWorld>().OverlapCircleAll(originPos_, distance, Layers::Mask(Layers::Obstacles), nearWalls_);
    for (Collider2D* c : nearWalls_)
        if (c == &wall) return true;
    return false;
}

void MyDamageOnTouch::OnCollideWithDamageable(Health& health) {
    if (health.currentHealth <= 0) return;
    if (!entity()->CompareTag("Enemy")) boomed = true;
    Entity* body = health.entity();
    skillState_ = body->GetComponent<CharacterSkillState>();
    Character* c = health.character();
    controller_ = c ? c->controller() : body->GetComponent<TopDownController2D>();
    auto* shield = body->GetComponent<MyCharacterSkillShield>();
    if (!(shield && shield->skillUsing)) {
        if (controller_ && damageCausedKnockbackForce.SqrLength() > 0.f && !health.immuneToKnockback) {
            if (frozenTime != 0.f && skillState_)
                skillState_->SetFrozen(frozenTime);
            else
                ApplyKnockback(health);
        }
        if (damageCaused > 0) health.Damage(damageCaused, entity(), invincibilityDuration, invincibilityDuration);
    }
    int self = damageTakenEveryTime + damageTakenDamageable;
    if (self > 0) SelfDamage(self);
    if (Feedbacks* f = hitDamageableFeedback.get()) f->PlayFeedbacks(collisionPoint());
}

void MyDamageOnTouch::SelfDamage(int damage) {
    if (damage != 0) DamageOnTouch::SelfDamage(damage);
}

}  // namespace ff
