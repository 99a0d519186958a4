#pragma once
/// What a ray cast or shape cast hit. The pointers are the scene's: valid for the frame of the
/// query (hold a Ref to keep one longer). An empty hit (no collider) reads as false.
#include "platform/core/Math.h"

namespace ff {

class Collider2D;
class Rigidbody2D;
class Entity;

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Rigidbody2D* rigidbody = nullptr;  // the body the collider is attached to, if any
    Entity* entity = nullptr;          // the collider's entity
    Vec2 point;                        // where the surface was met
    Vec2 normal;                       // the surface normal there (against the cast)
    Vec2 centroid;                     // shape casts: the shape's centre at the hit; rays: the point
    float distance = 0;                // along the cast, from its origin
    float fraction = 0;                // distance / the cast's length

    explicit operator bool() const { return collider != nullptr; }
};

/// Whether queries report trigger colliders.
enum class QueryTriggers { Hit, Ignore };

}  // namespace ff
