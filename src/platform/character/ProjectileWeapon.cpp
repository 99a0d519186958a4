/*
 * Fires shots out of a pool that Awake fills once the template has loaded. A use starts in
 * WeaponUse, which fixes one spawn position for the whole volley and calls SpawnProjectile for
 * each shot. That takes an entity from the pool, asks ShotDirection for its angle and switches it
 * on as the last step.
 */
#include "platform/character/ProjectileWeapon.h"

#include "platform/character/Character.h"
#include "platform/character/Projectile.h"
#include "platform/character/WeaponAim.h"
#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/templates/Template.h"
#include "platform/templates/Templates.h"

namespace ff {

void ProjectileWeapon::Awake() {
    Weapon::Awake();
    if (projectile.empty()) {
        Log::Warning("ProjectileWeapon \"" + entity()->name() + "\": no projectile template; it fires nothing");
        return;
    }
    Templates& templates = engine().Service<Templates>();
    const Template* t = projectile.Get(templates);
    if (!t) {
        Log::Warning("ProjectileWeapon \"" + entity()->name() + "\": projectile template \"" + projectile.path() +
                     "\" does not load; it fires nothing");
        return;
    }
    pool_.Fill(*scene(), templates, *t, poolSize, "[Pool] " + entity()->name());
}

void ProjectileWeapon::OnDestroy() { pool_.Clear(); }

void ProjectileWeapon::DetermineSpawnPosition() { spawnPosition_ = entity()->TransformPoint(projectileSpawnOffset); }

Vec2 ProjectileWeapon::ShotDirection(int index, int total) const {
    Vec2 aim;
    if (WeaponAim* a = weaponAim())
        aim = a->AimDirection();
    else
        aim = Vec2{1.f, 0.f}.Rotated(entity()->rotation());
    // With a spread of 30, three shots get -15, 0 and 15 degrees. A single shot without
    // randomSpread keeps 0 and flies straight along the aim, which also keeps the division by
    // total - 1 away from zero.
    float angle = 0.f;
    if (randomSpread)
        angle = Random::Range(-spread * 0.5f, spread * 0.5f);
    else if (total > 1)
        angle = -spread * 0.5f + spread * float(index) / float(total - 1);
    return angle == 0.f ? aim : aim.Rotated(angle);
}

void ProjectileWeapon::WeaponUse() {
    // The base plays the use sound and feedback, so they come once per use and not once per
    // projectile.
    Weapon::WeaponUse();
    DetermineSpawnPosition();
    for (int i = 0; i < projectilesPerShot; ++i) SpawnProjectile(spawnPosition_, i, projectilesPerShot, true);
}

Entity* ProjectileWeapon::SpawnProjectile(Vec2 position, int index, int total, bool triggerObjectActivation) {
    Entity* shot = pool_.GetPooledObject();
    if (!shot) return nullptr;
    shot->SetPosition(position);
    if (Projectile* p = shot->GetComponent<Projectile>()) {
        Character* c = owner();
        p->SetOwner(c ? c->entity() : nullptr);
        p->SetDirection(ShotDirection(index, total));
    }
    // Activation comes last because enabling starts the shot's life, and its place, owner and
    // direction must be set by then. A caller that passes false has to activate the returned
    // entity itself.
    if (triggerObjectActivation) shot->SetActive(true);
    return shot;
}

}  // namespace ff
