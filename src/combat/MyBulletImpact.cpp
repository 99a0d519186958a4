/*
 * Turns a shot's hit into a clone of a blueprint at the shot's position, with rotation zero. The
 * shot's owner decides which layers the clone's touch damage may hurt.
 */
#include "combat/MyBulletImpact.h"

#include "combat/MyDamageOnTouch.h"
#include "combat/MyProjectileWeapon.h"
#include "platform/character/Projectile.h"
#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/templates/Templates.h"

namespace ff {

void MyBulletImpact::Awake() {
    if (!projectile) projectile = GetComponent<Projectile>();
}

Entity* MyBulletImpact::Impact() {
    Templates& templates = engine().Service<Templates>();
    const Template* t = impactBlueprint.Get(templates);
    if (!t) return nullptr;
    Entity* clone = templates.Instantiate(*t, entity()->position());
    if (!clone) return nullptr;
    clone->SetRotation(0.f);
    if (auto* touch = clone->GetComponentInChildren<MyDamageOnTouch>(true)) {
        Projectile* p = projectile.get();
        Entity* o = p ? p->owner() : nullptr;
        // The tag is read from the owner, not the shot. A shot with no projectile or no owner
        // falls to the second case, the same as an enemy's.
        touch->targetLayerMask =
            o && o->CompareTag("Player") ? MyProjectileWeapon::kHitsEnemies : MyProjectileWeapon::kHitsPlayer;
    }
    return clone;
}

}  // namespace ff
