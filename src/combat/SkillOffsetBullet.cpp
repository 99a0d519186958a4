/*
 * Compares the entering body's layer by name and deactivates a match instead of destroying it, so
 * the entity can be used again.
 */
#include "combat/SkillOffsetBullet.h"

#include "platform/core/Entity.h"
#include "platform/core/Layers.h"
#include "platform/physics/Collider2D.h"

namespace ff {

void SkillOffsetBullet::OnTriggerEnter2D(Collider2D& other) {
    Entity* e = other.entity();
    if (Layers::LayerToName(e->layer()) == "Projectile") e->SetActive(false);
}

}  // namespace ff
