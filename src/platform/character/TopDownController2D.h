#pragma once
/// Moves a top-down character: abilities set the velocity they want (`SetMovement`), and every
/// physics step the controller hands it to the entity's Rigidbody2D. A dynamic body is given the
/// velocity and the simulation stops it at walls; a kinematic body, which Box2D lets pass
/// through anything, is swept with its collider's shape against `obstaclesLayerMask` and slides
/// along what it meets. The body and the collider are components of the same entity; the
/// controller holds them by weak reference.
#include "platform/core/Component.h"
#include "platform/core/Layers.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace ff {

class Collider2D;
class Rigidbody2D;

class TopDownController2D : public Component {
public:
    /// What stops a kinematic body: the room's walls and solid obstacles.
    LayerMask obstaclesLayerMask = Layers::Mask(Layers::Obstacles);

    /// The velocity wanted from the next physics step on, world units per second.
    void SetMovement(Vec2 velocity) { movement_ = velocity; }
    Vec2 currentMovement() const { return movement_; }
    /// The unit direction of the wanted movement; zero while still.
    Vec2 currentDirection() const { return movement_.Normalized(); }
    /// The last direction of movement that was not zero (right until the first move).
    Vec2 lastDirection() const { return lastDirection_; }
    /// The body's actual velocity.
    Vec2 velocity() const;
    /// Stops at once: no wanted movement, and the body at rest.
    void Stop();
    /// A push (knockback): `force` units per second along `direction`, fading over `impactFalloff` seconds.
    void Impact(Vec2 direction, float force);
    Vec2 currentImpact() const { return impact_; }
    float impactFalloff = 0.25f;

    Rigidbody2D* body() const { return body_.get(); }

    void Awake() override;
    void FixedUpdate() override;

private:
    Vec2 Sweep(Vec2 from, Vec2 delta);

    Vec2 movement_;
    Vec2 impact_;
    Vec2 lastDirection_{1, 0};
    Ref<Rigidbody2D> body_;
    Ref<Collider2D> collider_;
};

}  // namespace ff
