#pragma once
/// The base of the 2D colliders: a shape (or several) on its entity that takes part in contacts
/// and queries while the component is live. It attaches to the nearest live Rigidbody2D on its
/// entity or a parent; without one it is a static collider with a body of its own. The scene's
/// PhysicsWorld owns the Box2D fixtures and bodies; the collider only names its shapes.
///
/// Shapes are given in the entity's local space and follow its world position, rotation and
/// scale. A trigger collider reports OnTriggerEnter2D / Stay / Exit and stops nothing; a solid
/// one stops dynamic bodies and reports OnCollisionEnter2D / Stay / Exit. Disabling the collider
/// or its entity ends its contacts at once with Exit on the sides that remain; destroying it does
/// so at the next physics step or at the end of the frame, whichever comes first, and from the
/// moment of the request no query finds it.
#include <vector>

#include "platform/core/ChainWatch.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/ShapeGeometry.h"

class b2Body;
class b2Fixture;

namespace ff {

class PhysicsWorld;
class Rigidbody2D;

/// One primitive of a collider, in its entity's local space (before scale).
struct ColliderShape {
    enum class Kind { Box, Circle };
    Kind kind = Kind::Box;
    Vec2 centre;
    Vec2 halfSize;      // boxes
    float angle = 0;    // boxes, degrees
    float radius = 0;   // circles
};

/// One Box2D fixture of a collider, with its shape in the world kept between uses. The fixture's
/// user data points here.
struct ColliderFixture {
    Collider2D* collider = nullptr;
    b2Fixture* fixture = nullptr;
    PlacedShape placed;
};

class Collider2D : public Component {
public:
    Collider2D() = default;
    ~Collider2D() override;

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool on);
    /// Shift of the shape in the entity's local space.
    Vec2 offset() const { return offset_; }
    void SetOffset(Vec2 offset);
    float friction() const { return friction_; }
    void SetFriction(float f);
    float bounciness() const { return bounciness_; }
    void SetBounciness(float b);

    /// The body this collider moves with, null for a static collider.
    Rigidbody2D* attachedRigidbody() const { return rigidbody_; }
    /// How many Box2D shapes it is made of (0 while not in the world).
    int shapeCount() const;
    bool isInWorld() const { return slot_ >= 0; }
    /// True when the world point lies inside one of its shapes (or on the edge).
    bool OverlapPoint(Vec2 world) const;
    /// World box around its shapes; empty while not in the world.
    Rect bounds() const;

    /// The shapes it is made of, in its entity's local space.
    virtual void CollectShapes(std::vector<ColliderShape>& out) const = 0;

protected:
    void OnEnable() final;
    void OnDisable() final;
    /// Subclasses call it when their shape changes; the world rebuilds before its next use.
    void ShapeChanged();
    /// Polled by the world before each step and query for colliders that set `pollsShape_`.
    virtual bool ShapeOutOfDate() const { return false; }
    /// Called after the world rebuilt the shapes.
    virtual void ShapesBuilt() {}
    bool pollsShape_ = false;

private:
    friend class PhysicsWorld;
    friend class ContactTracker;

    bool isTrigger_ = false;
    Vec2 offset_;
    float friction_ = 0;
    float bounciness_ = 0;

    PhysicsWorld* world_ = nullptr;
    int slot_ = -1;              // index in the world's collider table while in the world
    uint64_t serial_ = 0;        // unique per stay in the world
    Rigidbody2D* rigidbody_ = nullptr;
    b2Body* ownBody_ = nullptr;  // static colliders
    b2Body* body_ = nullptr;     // the body its fixtures are on
    // Reserved before its fixtures are made, so a record never moves while its fixture lives.
    std::vector<ColliderFixture> fixtures_;
    int layer_ = 0;
    bool shapeDirty_ = false;
    ChainWatch chain_;  // its entity's chain up to the root
    // The frame the shapes were built in: pose relative to the body and world scale.
    Vec2 builtPosition_;
    float builtRotation_ = 0;
    Vec2 builtScale_{1, 1};
    uint32_t queryMark_ = 0;
    bool badPoseWarned_ = false;
};

}  // namespace ff
