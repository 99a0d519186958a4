/*
 * Sets the target mask on a shot after the framework has spawned it, and starts a reload when an
 * idle magazine weapon with autoReload has no ammo loaded.
 */
#include "combat/MyProjectileWeapon.h"

#include "platform/character/Character.h"
#include "platform/character/DamageOnTouch.h"
#include "platform/core/Entity.h"

namespace ff {

Entity* MyProjectileWeapon::SpawnProjectile(Vec2 position, int index, int total, bool triggerObjectActivation) {
    Entity* shot = ProjectileWeapon::SpawnProjectile(position, index, total, triggerObjectActivation);
    if (!shot) return nullptr;
    if (auto* touch = shot->GetComponent<DamageOnTouch>()) {
        Character* c = owner();
        // The whole && test is the condition, so a weapon without an owner takes the kHitsEnemies
        // branch.
        touch->targetLayerMask = c && c->characterType == CharacterTypes::AI ? kHitsPlayer : kHitsEnemies;
    }
    return shot;
}

void MyProjectileWeapon::Update() {
    ProjectileWeapon::Update();
    if (magazineBased && autoReload && IsIdle() && currentAmmoLoaded <= 0) InitiateReloadWeapon();
}

}  // namespace ff
