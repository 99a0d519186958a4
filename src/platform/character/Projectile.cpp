#include "platform/character/Projectile.h"

#include <cmath>

#include "platform/character/DamageOnTouch.h"
#include "platform/character/EnemySlowdown.h"
#include "platform/character/Health.h"
#include "platform/core/Entity.h"
#include "platform/core/Time.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace ff {

void Projectile::Awake() {
    damageOnTouch_ = GetComponent<DamageOnTouch>();
    health_ = GetComponent<Health>();
    body_ = GetComponent<Rigidbody2D>();
    launchSpeed_ = speed;
    if (lifeTime <= 0.f) {
        if (!lifeTimeWarned_) {
            lifeTimeWarned_ = true;
            Log::Warning("Projectile \"" + entity()->name() + "\": lifeTime " + std::to_string(lifeTime) +
                         " is not above 0; using " + std::to_string(kDefaultLifeTime) + " s");
        }
        lifeTime = kDefaultLifeTime;
    }
    // A shot that dies through its own health goes back to the pool instead of being destroyed.
    if (Health* h = health_.get()) {
        h->destroyOnDeath = false;
        h->OnDeath(this, [this] { Expire(); });
    }
}

void Projectile::OnEnable() {
    lifeLeft_ = lifeTime;
    // Acceleration changes the speed in flight; each life starts from the template's again.
    speed = launchSpeed_;
    // A reused shot comes back whole: its health full and the colliders its death switched off on.
    if (Health* h = health_.get()) {
        h->currentHealth = h->maximumHealth > 0 ? h->maximumHealth : h->initialHealth;
        h->invulnerable = false;
        for (auto& c : entity()->components())
            if (auto* col = dynamic_cast<Collider2D*>(c.get())) col->SetEnabled(true);
    }
}

void Projectile::SetOwner(Entity* owner) {
    owner_ = owner;
    // Looked up here too: a pooled shot is set up before its first activation wakes it.
    if (!damageOnTouch_) damageOnTouch_ = GetComponent<DamageOnTouch>();
    if (DamageOnTouch* d = damageOnTouch_.get()) d->owner = owner;
}

void Projectile::SetDirection(Vec2 newDirection) {
    if (newDirection.SqrLength() < 1e-12f) return;
    direction = newDirection.Normalized();
    if (朝向) Face(direction);
}

void Projectile::Expire() {
    if (entity()->activeSelf()) entity()->SetActive(false);
}

float Projectile::MovementMultiplier() const { return EnemySlowdown::ShotFactor(owner_.get()); }

void Projectile::FixedUpdate() {
    float dt = time().fixedDeltaTime;
    Vec2 movement = direction * (speed / 10.f) * dt * MovementMultiplier();
    if (Rigidbody2D* rb = body_.get(); rb && rb->IsActiveAndEnabled())
        rb->MovePosition(rb->position() + movement);
    else
        entity()->Translate(movement);
    speed += acceleration * dt;
    if (朝向) Face(movement);
    lifeLeft_ -= dt;
    if (lifeLeft_ <= 0.f) Expire();
}

void Projectile::Face(Vec2 movement) {
    if (movement.SqrLength() < 1e-12f) return;
    Vec2 along = entity()->localScale().x <= 0.f ? -movement : movement;
    float angle = along.AngleDegrees();
    if (std::fabs(angle - entity()->rotation()) <= 1e-4f) return;
    if (Rigidbody2D* rb = body_.get(); rb && rb->IsActiveAndEnabled())
        rb->MoveRotation(angle);
    else
        entity()->SetRotation(angle);
}

}  // namespace ff
