/*
 * Looks for a collider in a circle around the enemy, publishes its entity as `target`, then casts
 * from centre to centre for obstacles. OnAwake reads both layer masks once, while OnUpdate reads
 * the radius and the switches anew.
 */
#include "enemies/tasks/MyDetectTargetRadius2D.h"

#include "enemies/tasks/LayerMaskPort.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"

namespace ff {

namespace {
Vec2 Centre(const Rect& r) { return {r.x + r.w * 0.5f, r.y + r.h * 0.5f}; }
// Shorter than this the two centres coincide and nothing can stand between them.
constexpr float kMinCast = 1e-5f;
}  // namespace

void MyDetectTargetRadius2D::DeclarePorts(BehaviorPorts& ports) {
    ports.Output<Ref<Entity>>("target").Variable("target");
    ports.Input<float>("Radius").Default(3.f);
    ports.Input<std::string>("TargetLayer").Default("Player");
    ports.Input<bool>("ObstacleDetection").Default(true);
    ports.Input<bool>("UseBoxCastDetect").Default(false);
    ports.Input<std::string>("ObstacleMask").Default("Obstacles");
}

void MyDetectTargetRadius2D::OnAwake() {
    _collider = GetComponent<Collider2D>();
    targetLayer_ = LayerMaskPort::Read(*this, "TargetLayer");
    obstacleMask_ = LayerMaskPort::Read(*this, "ObstacleMask");
}

BehaviorStatus MyDetectTargetRadius2D::OnUpdate() {
    Entity* self = entity();
    PhysicsWorld* physics = self && self->scene() ? self->scene()->FindSystem<PhysicsWorld>() : nullptr;
    if (!physics) return BehaviorStatus::Failure;

    Collider2D* own = _collider.get();
    Rect ownBounds = own ? own->bounds() : Rect{};
    // One side above 0 is enough to look from the collider's centre. A missing collider leaves an
    // empty rect, which selects the entity's position and rules out the box cast below.
    const bool hasBounds = ownBounds.w > 0 || ownBounds.h > 0;
    const Vec2 origin = hasBounds ? Centre(ownBounds) : self->position();

    Collider2D* found = physics->OverlapCircle(origin, GetInput<float>("Radius"), targetLayer_);
    if (!found) return BehaviorStatus::Failure;
    // When the circle is empty this is not reached, so `target` keeps its earlier value.
    SetOutput("target", Ref<Entity>(found->entity()));
    if (!GetInput<bool>("ObstacleDetection")) return BehaviorStatus::Success;

    const Vec2 castDirection = Centre(found->bounds()) - origin;
    const float length = castDirection.Length();
    // Returning here also keeps the division below away from a zero length.
    if (length < kMinCast) return BehaviorStatus::Success;
    const Vec2 direction = castDirection / length;
    RaycastHit2D hit;
    // The cast ends at the found collider's centre, so obstacles beyond it do not count. From (0,
    // 0) to (1.2, 1.6) the length is 2 and the direction (0.6, 0.8).
    if (GetInput<bool>("UseBoxCastDetect") && hasBounds)
        hit = physics->BoxCast(origin, {ownBounds.w, ownBounds.h}, 0.f, direction, length, obstacleMask_);
    else
        hit = physics->Raycast(origin, direction, length, obstacleMask_);
    return hit ? BehaviorStatus::Failure : BehaviorStatus::Success;
}

}  // namespace ff
