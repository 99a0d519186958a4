#pragma once
/// The game's projectile: the framework's flight, at half distance per step for shots of an
/// enemy (owner tagged "Enemy") while the time necklace runs.
#include "platform/character/Projectile.h"

namespace ff {

class MyProjectile : public Projectile {
protected:
    float MovementMultiplier() const override;
};

}  // namespace ff
