#pragma once
/// The health of a character or of anything that can be hurt: current, maximum and initial
/// health, an invulnerable flag, the damage entry point, the kill step and healing. Every hit
/// goes through `Damage`; the game's own health component derives from this one and replaces
/// those steps. The component owns its listener lists; listeners bound to an owner are dropped
/// once the owner is destroyed. Damage and deaths are also raised on the engine's event bus
/// (`HealthDamageEvent`, `HealthDeathEvent`) for whoever watches them all.
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace ff {

class Animator;
class Character;
class Entity;
class Feedbacks;
class Health;

struct HealthDamageEvent {
    Health* health = nullptr;
    Character* character = nullptr;  // may be null
    Entity* instigator = nullptr;    // may be null
    int currentHealth = 0;
    int damage = 0;
    int previousHealth = 0;
};

struct HealthDeathEvent {
    Health* health = nullptr;
    Character* character = nullptr;  // may be null
};

class Health : public Component {
public:
    int initialHealth = 10;
    int maximumHealth = 10;
    /// Set to `initialHealth` at start.
    int currentHealth = 10;
    /// While set every hit is ignored.
    bool invulnerable = false;
    /// The visible part of the character (activated again by those who hide it).
    Ref<Entity> model;
    /// At death the colliders of this entity are switched off.
    bool disableCollisionsOnDeath = true;
    /// At death the entity is destroyed after `delayBeforeDestruction` seconds.
    bool destroyOnDeath = false;
    float delayBeforeDestruction = 0.f;
    /// Touch damage never pushes this body back.
    bool immuneToKnockback = false;
    /// Played at the entity on every applied hit, and at its death.
    Ref<Feedbacks> damageFeedbacks;
    Ref<Feedbacks> deathFeedbacks;

    /// The one door for damage. Ignored while invulnerable or once dead (unless the initial
    /// health is 0, for things that start empty). With `invincibilityDuration` > 0 the target
    /// ignores further hits for that long. `flickerDuration` is for looks only.
    virtual void Damage(int damage, Entity* instigator, float flickerDuration, float invincibilityDuration);
    /// Health to 0, the character dead, listeners and the bus told, collisions off as configured.
    virtual void Kill();
    /// Heals by `health`, up to the maximum.
    virtual void GetHealth(int health, Entity* instigator);
    /// Removes the dead entity (when `destroyOnDeath`).
    virtual void DestroyObject();

    /// Hits ignored from now on.
    virtual void DamageDisabled();
    /// Hits count again.
    virtual void DamageEnabled();
    /// Hits count again after `delay` seconds of game time.
    void EnableDamageAfterDelay(float delay);

    void SetHealth(int health);
    void ResetHealthToMaxHealth();
    /// Pushes the values into the entity's `HealthBar`, when there is one.
    virtual void UpdateHealthBar(bool show);

    /// Heard after every hit that was applied; the owner may be null (forever).
    void OnHit(Object* owner, std::function<void()> fn);
    /// Heard once, when the kill step runs.
    void OnDeath(Object* owner, std::function<void()> fn);

    Character* character() const { return character_.get(); }
    Animator* animator() const { return animator_.get(); }

    void Awake() override;
    void Start() override;

protected:
    /// Current health from the initial one; runs at start.
    virtual void Initialization();
    void RaiseHit();
    void RaiseDeath();

private:
    struct Listener {
        bool hasOwner;
        Ref<Object> owner;
        std::function<void()> fn;
    };
    static void Call(std::vector<Listener>& list);
    Routine EnableAfter(float delay);

    Ref<Character> character_;
    Ref<Animator> animator_;
    std::vector<Listener> onHit_;
    std::vector<Listener> onDeath_;
    RoutineId enableRoutine_ = 0;
};

}  // namespace ff
