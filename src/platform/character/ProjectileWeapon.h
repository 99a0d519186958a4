#pragma once
/// A weapon that fires pooled projectiles: each use computes the spawn position (the weapon's
/// position plus `projectileSpawnOffset` in the weapon's own space), then spawns
/// `projectilesPerShot` shots fanned across `spread` degrees around the aim (or each at a random
/// angle within it with `randomSpread`). A spawned shot gets its position, direction and owner
/// and is then activated. `连发数` is the burst count the player's slots read (0: no burst).
///
/// The pool of shots is filled from `projectile` with `poolSize` clones when the weapon wakes and
/// destroyed with the weapon. Subclasses see every shot through `SpawnProjectile`.
#include "platform/character/ObjectPool.h"
#include "platform/character/Weapon.h"
#include "platform/templates/TemplateRef.h"

namespace ff {

class Projectile;

class ProjectileWeapon : public Weapon {
public:
    TemplateRef projectile;
    int poolSize = 10;
    int projectilesPerShot = 1;
    /// Degrees of the whole fan.
    float spread = 0.f;
    bool randomSpread = false;
    Vec2 projectileSpawnOffset;
    /// Shots in a burst, as the player's slots play it; 0 for none.
    int 连发数 = 0;

    /// Where the next shot appears; computed before each use.
    Vec2 spawnPosition() const { return spawnPosition_; }
    void DetermineSpawnPosition();
    /// The unit direction shot `index` of `total` flies in.
    Vec2 ShotDirection(int index, int total) const;

    ObjectPool& pool() { return pool_; }

    void Awake() override;
    void OnDestroy() override;

protected:
    void WeaponUse() override;
    /// Takes a shot from the pool, places and aims it, activates it when asked; the shot's
    /// entity, or null when the pool gives none.
    virtual Entity* SpawnProjectile(Vec2 position, int index, int total, bool triggerObjectActivation);

private:
    ObjectPool pool_;
    Vec2 spawnPosition_;
};

}  // namespace ff
