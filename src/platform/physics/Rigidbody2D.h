#pragma once
/// A physics body for its entity and the colliders on it and its children (down to the next
/// Rigidbody2D). While the component is live it owns a Box2D body in the scene's PhysicsWorld;
/// the world owns the Box2D objects and destroys them when the component goes.
///
/// Dynamic bodies are moved by the simulation and write their pose back to the entity after each
/// step; kinematic bodies move by their velocity or MovePosition and push dynamic ones; static
/// ones stay put. Moving the entity's transform teleports the body. The game is seen from above,
/// so gravity is off unless `gravityScale` says otherwise.
#include <vector>

#include "platform/core/ChainWatch.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

class b2Body;

namespace ff {

class Collider2D;
class PhysicsWorld;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

class Rigidbody2D : public Component {
public:
    Rigidbody2D() = default;
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return type_; }
    void SetBodyType(RigidbodyType2D type);
    bool isKinematic() const { return type_ == RigidbodyType2D::Kinematic; }

    /// A body that is not simulated keeps its colliders but meets nothing and no query sees it.
    bool simulated() const { return simulated_; }
    void SetSimulated(bool on);

    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    bool fixedRotation() const { return fixedRotation_; }
    void SetFixedRotation(bool on);
    float linearDrag() const { return linearDrag_; }
    void SetLinearDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    /// Mass of a dynamic body, whatever the size of its colliders.
    float mass() const { return mass_; }
    void SetMass(float mass);

    Vec2 velocity() const;
    void SetVelocity(Vec2 v);
    /// Degrees per second, counter-clockwise.
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    /// The body's pose (the entity's while the body is not in the world).
    Vec2 position() const;
    float rotation() const;
    /// Moves the body to `target` during the next physics step, sweeping through what lies
    /// between (kinematic bodies push dynamic ones and cross triggers with events). Without a
    /// live body it moves the entity at once.
    void MovePosition(Vec2 target);
    void MoveRotation(float degrees);
    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    bool IsAwake() const;
    void WakeUp();

    /// The colliders currently attached (in the world). For tests and tools.
    const std::vector<Collider2D*>& attachedColliders() const { return colliders_; }

protected:
    void OnEnable() final;
    void OnDisable() final;

private:
    friend class PhysicsWorld;
    void Apply();  // pushes the settings onto the Box2D body

    RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
    bool simulated_ = true;
    float gravityScale_ = 0;
    bool fixedRotation_ = false;
    float linearDrag_ = 0;
    float angularDrag_ = 0.05f;
    float mass_ = 1;
    Vec2 velocity_;          // kept while there is no body
    float angularVelocity_ = 0;

    PhysicsWorld* world_ = nullptr;
    b2Body* body_ = nullptr;
    int index_ = -1;          // in the world's body list
    ChainWatch pose_;  // its entity's chain up to the root
    /// What the world's last sync saw of that chain; the colliders on this entity go by it.
    ChainWatch::Change poseChange_ = ChainWatch::Change::Reparented;
    std::vector<Collider2D*> colliders_;
    bool massDirty_ = false;
    bool moving_ = false, turning_ = false;
    Vec2 moveTarget_;
    float turnTarget_ = 0;
    Vec2 heldVelocity_;
    float heldAngularVelocity_ = 0;
    bool badPoseWarned_ = false;
};

}  // namespace ff
