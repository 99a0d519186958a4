#pragma once
/// A shot in flight: moves along its direction every physics step at `speed` / 10 units per
/// second, gaining `acceleration` per second, and, with `朝向` (facing), turns so its right axis
/// follows the movement. Projectiles live in their weapon's `ObjectPool`: spawning enables one,
/// and its life ends by disabling it, which returns it to the pool. It ends on its first
/// damaging hit (through its own health or its touch damage), by its range limit, or at the
/// latest after `lifeTime` seconds, so a shot that meets nothing still goes back.
///
/// The owner is the entity that fired it (held weakly; it may die while the shot flies).
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace ff {

class DamageOnTouch;
class Health;
class Rigidbody2D;

class Projectile : public Component {
public:
    static constexpr float kDefaultLifeTime = 5.f;

    float speed = 100.f;
    float acceleration = 0.f;
    Vec2 direction{1.f, 0.f};
    bool 朝向 = true;
    /// Seconds of flight before the shot returns to its pool; a value of 0 or less uses the default.
    float lifeTime = kDefaultLifeTime;

    Entity* owner() const { return owner_.get(); }
    /// Sets the owner here and on the shot's touch damage (which then ignores the owner).
    void SetOwner(Entity* owner);
    void SetDirection(Vec2 newDirection);
    /// Seconds of flight left in this life.
    float lifeLeft() const { return lifeLeft_; }
    /// Disables the shot: back to the pool.
    void Expire();

    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override;

protected:
    /// The share of the normal movement this step: less for an enemy's shot while the time
    /// necklace runs (`EnemySlowdown`).
    virtual float MovementMultiplier() const;
    void Face(Vec2 movement);

private:
    Ref<Entity> owner_;
    Ref<DamageOnTouch> damageOnTouch_;
    Ref<Health> health_;
    Ref<Rigidbody2D> body_;
    float lifeLeft_ = kDefaultLifeTime;
    float launchSpeed_ = 100.f;
    static inline bool lifeTimeWarned_ = false;
};

}  // namespace ff
