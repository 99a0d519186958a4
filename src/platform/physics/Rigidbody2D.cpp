/*
 * Keeps a body's settings and motion in plain fields and passes them to a Box2D body while one
 * exists, so values set earlier are not lost. Enabling hands the component to the scene's
 * PhysicsWorld and disabling takes it out again. Type, gravity scale, rotation lock and drag go
 * through Apply, which pushes them together; velocities go straight to the body. MovePosition and
 * MoveRotation on a live, simulated body only note a target for the world to act on. Angles are
 * degrees here and radians in Box2D, and values that are not finite are refused before anything is
 * stored.
 */
#include "platform/physics/Rigidbody2D.h"

#include <cmath>
#include <string>

#include <box2d/b2_body.h>

#include "platform/core/Entity.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/PhysicsWorld.h"

namespace ff {

namespace {
constexpr float kDegToRad = 0.017453292519943295f;
constexpr float kRadToDeg = 57.29577951308232f;
bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

/// Not-a-number motion would poison the simulation; it is refused with a line in the log.
bool Refuse(const Rigidbody2D& rb, const char* what) {
    // Returns true so that a setter can write `!finite && Refuse(...)`: the message is logged only
    // for a bad value, and the setter then leaves with its old value untouched.
    Log::Error(std::string("Rigidbody2D on \"") + (rb.entity() ? rb.entity()->name() : std::string("?")) + "\": " + what +
               " is not a number; ignored");
    return true;
}

b2BodyType ToB2(RigidbodyType2D t) {
    return t == RigidbodyType2D::Static ? b2_staticBody
         : t == RigidbodyType2D::Kinematic ? b2_kinematicBody
                                             : b2_dynamicBody;
}
}  // namespace

Rigidbody2D::~Rigidbody2D() {
    if (world_ && body_) world_->RemoveRigidbody(*this);
}

void Rigidbody2D::OnEnable() { scene()->System<PhysicsWorld>().AddRigidbody(*this); }

// The velocities are read back from Box2D before the world takes the body, since afterwards
// velocity() and angularVelocity() have only the fields to answer from.
void Rigidbody2D::OnDisable() {
    if (!world_) return;
    if (body_) {
        velocity_ = velocity();
        angularVelocity_ = angularVelocity();
    }
    world_->RemoveRigidbody(*this);
}

// Without a body there is nothing to push; the fields keep the settings. The type is set only when
// it differs, so that changing a drag does not mark the broad phase's cached lists stale.
void Rigidbody2D::Apply() {
    if (!body_) return;
    if (body_->GetType() != ToB2(type_)) {
        body_->SetType(ToB2(type_));
        if (world_) world_->TreeChanged();  // a body made static settles its proxies
    }
    body_->SetGravityScale(gravityScale_);
    body_->SetFixedRotation(fixedRotation_);
    body_->SetLinearDamping(linearDrag_);
    body_->SetAngularDamping(angularDrag_);
    // Box2D works the mass out anew from the fixtures when the type or the rotation lock changes,
    // so mass_ has to be applied again.
    massDirty_ = true;
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    if (type == type_) return;
    type_ = type;
    Apply();
}

void Rigidbody2D::SetSimulated(bool on) {
    if (on == simulated_) return;
    simulated_ = on;
    if (world_) world_->SetSimulated(*this, on);
}

void Rigidbody2D::SetGravityScale(float scale) {
    if (!std::isfinite(scale) && Refuse(*this, "the gravity scale")) return;
    gravityScale_ = scale;
    Apply();
}

void Rigidbody2D::SetFixedRotation(bool on) {
    fixedRotation_ = on;
    Apply();
}

void Rigidbody2D::SetLinearDrag(float drag) {
    if (!std::isfinite(drag) && Refuse(*this, "the linear drag")) return;
    // A negative drag would speed the body up, so it counts as 0.
    linearDrag_ = drag < 0 ? 0 : drag;
    Apply();
}

void Rigidbody2D::SetAngularDrag(float drag) {
    if (!std::isfinite(drag) && Refuse(*this, "the angular drag")) return;
    angularDrag_ = drag < 0 ? 0 : drag;
    Apply();
}

void Rigidbody2D::SetMass(float mass) {
    // Written as a negated test so that not-a-number is turned away along with zero and negative
    // masses.
    if (!(mass > 0)) return;
    mass_ = mass;
    massDirty_ = true;
}

Vec2 Rigidbody2D::velocity() const {
    if (!body_) return velocity_;
    b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vec2 v) {
    if (!Finite(v) && Refuse(*this, "the velocity")) return;
    velocity_ = v;
    if (body_) body_->SetLinearVelocity({v.x, v.y});
}

float Rigidbody2D::angularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * kRadToDeg : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (!std::isfinite(degreesPerSecond) && Refuse(*this, "the angular velocity")) return;
    // 180 degrees per second reaches Box2D as about 3.14 radians per second.
    if (fixedRotation_ && type_ == RigidbodyType2D::Dynamic) degreesPerSecond = 0;  // Box2D would still turn it
    angularVelocity_ = degreesPerSecond;
    if (body_) body_->SetAngularVelocity(degreesPerSecond * kDegToRad);
}

Vec2 Rigidbody2D::position() const {
    if (!body_) return entity() ? entity()->position() : Vec2{};
    // The entity may have been moved since the last sync; without this the body would still report
    // its old place.
    world_->SyncTransforms();
    b2Vec2 p = body_->GetPosition();
    return {p.x, p.y};
}

float Rigidbody2D::rotation() const {
    if (!body_) return entity() ? entity()->rotation() : 0.f;
    world_->SyncTransforms();
    return body_->GetAngle() * kRadToDeg;
}

void Rigidbody2D::MovePosition(Vec2 target) {
    if (!Finite(target) && Refuse(*this, "the MovePosition target")) return;
    // A body outside the simulation would not be swept to the target, so the entity is placed
    // there directly.
    if (!body_ || !simulated_) {
        if (entity()) entity()->SetPosition(target);
        return;
    }
    // Only the request is kept, so a second call before the world takes it up replaces the first.
    // Turning has its own flag, so either can be asked for alone.
    moving_ = true;
    moveTarget_ = target;
}

void Rigidbody2D::MoveRotation(float degrees) {
    if (!std::isfinite(degrees) && Refuse(*this, "the MoveRotation target")) return;
    if (!body_ || !simulated_) {
        if (entity()) entity()->SetRotation(degrees);
        return;
    }
    turning_ = true;
    turnTarget_ = degrees;
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
    if (!Finite(force) && Refuse(*this, "the force")) return;
    if (!body_ || type_ != RigidbodyType2D::Dynamic) return;
    // An impulse changes the velocity at once by impulse / mass (4 on a mass of 2 adds 2), while a
    // force gathers until the step and acts over its time. The `true` wakes a sleeping body, which
    // would otherwise ignore both.
    if (mode == ForceMode2D::Impulse)
        body_->ApplyLinearImpulseToCenter({force.x, force.y}, true);
    else
        body_->ApplyForceToCenter({force.x, force.y}, true);
}

bool Rigidbody2D::IsAwake() const { return body_ && body_->IsAwake(); }

void Rigidbody2D::WakeUp() {
    if (body_) body_->SetAwake(true);
}

}  // namespace ff
