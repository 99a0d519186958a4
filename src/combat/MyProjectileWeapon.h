#pragma once
/// The game's projectile weapon: whom a shot may hit follows who fired it, whatever its template
/// says: shots of an AI character hit "Player" and "Obstacles", all others "Enemies" and
/// "Obstacles". An emptied magazine weapon left idle reloads by itself.
#include "platform/character/ProjectileWeapon.h"
#include "platform/core/Layers.h"

namespace ff {

class MyProjectileWeapon : public ProjectileWeapon {
public:
    static constexpr LayerMask kHitsPlayer = Layers::Mask(Layers::Player) | Layers::Mask(Layers::Obstacles);
    static constexpr LayerMask kHitsEnemies = Layers::Mask(Layers::Enemies) | Layers::Mask(Layers::Obstacles);

    void Update() override;

protected:
    Entity* SpawnProjectile(Vec2 position, int index, int total, bool triggerObjectActivation) override;
};

}  // namespace ff
