/*
 * Finds the player by climbing from the collider's entity through its parents; if that fails, the
 * same climb starts from the attached body's entity.
 */
#include "world/PlayerBody.h"

#include "platform/core/Entity.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace ff {

Entity* PlayerOf(Entity* e) {
    for (; e; e = e->parent())
        if (e->CompareTag("Player")) return e;
    return nullptr;
}

Entity* PlayerOf(const Collider2D& collider) {
    if (Entity* p = PlayerOf(collider.entity())) return p;
    if (Rigidbody2D* body = collider.attachedRigidbody()) return PlayerOf(body->entity());
    return nullptr;
}

}  // namespace ff
