/*
 * Turns a wanted velocity plus a fading push into motion of the body, once per physics step.
 * SetMovement and Impact only store their vectors; FixedUpdate adds them, then gives a dynamic
 * body the sum as its velocity, or asks Sweep how far a kinematic body can go and moves it there.
 * The wanted movement stays in force until it is replaced or Stop clears it, while the push dies
 * out by itself.
 */
#include "platform/character/TopDownController2D.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Entity.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace ff {

namespace {
// Kept between a swept body and what stopped it, so the next cast does not start inside.
constexpr float kSkin = 0.02f;
// Casts per step: the first move and then slides along what it met. Movement still left after the
// last one is dropped.
constexpr int kSlides = 3;
}  // namespace

void TopDownController2D::Awake() {
    body_ = GetComponent<Rigidbody2D>();
    for (Collider2D* c : entity()->GetComponents<Collider2D>())
        if (!c->isTrigger()) {
            collider_ = c;
            break;
        }
}

Vec2 TopDownController2D::velocity() const {
    const Rigidbody2D* rb = body_.get();
    return rb ? rb->velocity() : Vec2{};
}

void TopDownController2D::Stop() {
    movement_ = {};
    impact_ = {};
    if (Rigidbody2D* rb = body_.get(); rb && rb->bodyType() != RigidbodyType2D::Static) rb->SetVelocity({});
}

void TopDownController2D::Impact(Vec2 direction, float force) {
    if (direction.SqrLength() < 1e-12f || force == 0.f) return;
    impact_ += direction.Normalized() * force;
}

void TopDownController2D::FixedUpdate() {
    if (movement_.SqrLength() > 1e-8f) lastDirection_ = movement_.Normalized();
    Rigidbody2D* rb = body_.get();
    if (!rb || !rb->IsActiveAndEnabled()) return;
    Vec2 wanted = movement_ + impact_;
    if (impact_.SqrLength() > 0.f) {
        // With a step of 0.02 s and a falloff of 0.25 s, k is 0.08 and each step keeps 92% of the
        // push, which leaves about a third of it after 0.25 s. The small cut-off below ends the
        // tail.
        float k = impactFalloff > 0.f ? time().fixedDeltaTime / impactFalloff : 1.f;
        impact_ = k >= 1.f ? Vec2{} : impact_ * (1.f - k);
        if (impact_.SqrLength() < 1e-6f) impact_ = {};
    }
    switch (rb->bodyType()) {
        case RigidbodyType2D::Dynamic:
            rb->SetVelocity(wanted);
            break;
        case RigidbodyType2D::Kinematic: {
            // A kinematic body's own velocity would carry it through walls, so its motion comes
            // from the swept move alone.
            rb->SetVelocity({});
            Vec2 delta = wanted * time().fixedDeltaTime;
            if (delta.SqrLength() < 1e-12f) break;
            Vec2 from = rb->position();
            rb->MovePosition(from + Sweep(from, delta));
            break;
        }
        case RigidbodyType2D::Static:
            break;
    }
}

Vec2 TopDownController2D::Sweep(Vec2 from, Vec2 delta) {
    const Collider2D* col = collider_.get();
    if (!col || !col->IsActiveAndEnabled()) return delta;
    const Entity& e = *entity();
    Vec2 scale = e.lossyScale();
    // The collider's centre as if the entity stood at `from`: its offset with the entity's
    // rotation and scale applied, moved over to the body's position.
    Vec2 centre = e.TransformPoint(col->offset()) - e.position() + from;
    const auto* circle = dynamic_cast<const CircleCollider2D*>(col);
    const auto* box = dynamic_cast<const BoxCollider2D*>(col);
    if (!circle && !box) return delta;
    PhysicsWorld& world = scene()->System<PhysicsWorld>();

    Vec2 moved, remaining = delta;
    for (int i = 0; i < kSlides && remaining.SqrLength() > 1e-12f; ++i) {
        float length = remaining.Length();
        Vec2 dir = remaining / length;
        RaycastHit2D hit =
            circle ? world.CircleCast(centre + moved, circle->radius() * std::max(std::fabs(scale.x), std::fabs(scale.y)),
                                      dir, length + kSkin, obstaclesLayerMask, QueryTriggers::Ignore)
                   : world.BoxCast(centre + moved, {box->size().x * std::fabs(scale.x), box->size().y * std::fabs(scale.y)},
                                   e.rotation(), dir, length + kSkin, obstaclesLayerMask, QueryTriggers::Ignore);
        // Already inside something (placed there): let it walk out rather than hold it fast.
        if (!hit || (i == 0 && hit.distance <= 0.f)) {
            moved += remaining;
            break;
        }
        // For a move of 0.8 with a wall 0.5 away, travel is 0.48 and rest 0.32. Head on, the dot
        // product is -0.32 and rest becomes zero; at a slant the part along the wall goes into the
        // next cast.
        float travel = std::max(0.f, hit.distance - kSkin);
        moved += dir * travel;
        Vec2 rest = dir * (length - travel);
        float into = Vec2::Dot(rest, hit.normal);
        if (into < 0) rest -= hit.normal * into;  // keep only the part along the surface
        remaining = rest;
    }
    return moved;
}

}  // namespace ff
