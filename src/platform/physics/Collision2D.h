#pragma once
/// A solid contact as one of its two sides sees it, handed to OnCollisionEnter2D / Stay / Exit.
/// Named as the game's scripts expect: `collider` and `entity` are the other side, `otherCollider`
/// is the receiver's own. Pointers are valid for the duration of the call.
#include <array>

#include "platform/core/Math.h"

namespace ff {

class Collider2D;
class Rigidbody2D;
class Entity;

struct ContactPoint2D {
    Vec2 point;
    Vec2 normal;             // from the other side towards the receiver
    float separation = 0;    // negative while the shapes overlap
};

struct Collision2D {
    Collider2D* collider = nullptr;        // the other side's collider
    Collider2D* otherCollider = nullptr;   // the receiver's collider
    Rigidbody2D* rigidbody = nullptr;      // the other side's body, if any
    Rigidbody2D* otherRigidbody = nullptr; // the receiver's body, if any
    Entity* entity = nullptr;              // the other side's entity
    Vec2 relativeVelocity;                 // the other side's velocity minus the receiver's
    int contactCount = 0;                  // 0 on exit
    std::array<ContactPoint2D, 2> contacts{};
};

}  // namespace ff
