#pragma once
/// Scenery that sways when a body tagged "Player" or "Enemy" touches it (animator trigger
/// "Action") and shows its death (bool "Die") when the health component on its entity dies;
/// shown again, a dead one is dead at once (bool "DieOver").
#include "platform/core/Component.h"

namespace ff {

class TreeAction : public Component {
public:
    bool died = false;

    /// Once only: the death look.
    void Die();

    void Awake() override;
    void OnEnable() override;
    void OnTriggerEnter2D(Collider2D& other) override;
    void OnCollisionEnter2D(const Collision2D& collision) override;

private:
    void Touched(const Entity* by);
};

}  // namespace ff
