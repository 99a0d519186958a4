/*
 * Answers whether the enemy may fire, from a ray cast whose result is kept between evaluations.
 * Each evaluation first runs the wait down, then casts again if the wait is over or the target
 * changed, and last judges the stored collider.
 */
#include "enemies/tasks/MyCanShootReachTarget.h"

#include "platform/character/CharacterHandleWeapon.h"
#include "platform/character/ProjectileWeapon.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"

namespace ff {

void MyCanShootReachTarget::DeclarePorts(BehaviorPorts& ports) {
    ports.Input<Ref<Entity>>("target").Variable("target");
    ports.Input<bool>("attackWhenSeeTarget").Variable("AttackWhenSeeTarget");
    ports.Input<float>("checkTimeWaitTime").Default(0.5f);
}

Vec2 MyCanShootReachTarget::Muzzle(Entity& self) const {
    if (auto* handle = self.GetComponent<CharacterHandleWeapon>())
        if (auto* weapon = dynamic_cast<ProjectileWeapon*>(handle->CurrentWeapon())) {
            // The spawn position is worked out anew before it is read, so the ray starts from
            // where the weapon is now.
            weapon->DetermineSpawnPosition();
            return weapon->spawnPosition();
        }
    return self.position();
}

BehaviorStatus MyCanShootReachTarget::OnUpdate() {
    if (!GetInput<bool>("attackWhenSeeTarget")) return BehaviorStatus::Success;
    Entity* self = entity();
    if (!self) return BehaviorStatus::Failure;
    Ref<Entity> target = GetInput<Ref<Entity>>("target");

    // The wait runs down by the game time since this task was last asked.
    if (updated_) checkTimeWait -= float(Now() - lastUpdateTime_);
    // Not reached while `attackWhenSeeTarget` is off, so that whole gap comes off the wait at the
    // next evaluation that gets here.
    lastUpdateTime_ = Now();
    updated_ = true;

    // Losing the target counts as a change too: the old hit is cleared at once and the answer is
    // failure.
    const bool newTarget = !(target == castTarget_);
    if (checkTimeWait <= 0.f || newTarget) {
        raycasthit = nullptr;
        castTarget_ = target;
        PhysicsWorld* physics = self->scene() ? self->scene()->FindSystem<PhysicsWorld>() : nullptr;
        if (target && physics) {
            const Vec2 s = Muzzle(*self);
            const Vec2 t = target->position();
            const Vec2 d = t - s;
            const float length = d.Length();
            // A target exactly on the muzzle has no direction; this avoids dividing by zero, and
            // no ray is cast.
            const Vec2 n = length > 0.f ? d / length : Vec2{};
            if (length > 0.f) {
                // The back-off is added to the length so the ray still ends at the target: muzzle
                // at x = 2 and target at x = 6 give a ray from 1.5 of length 4.5.
                RaycastHit2D hit = physics->Raycast(s - n * kBackOff, n, length + kBackOff, CheckLayers);
                raycasthit = hit.collider;
            }
            ++castCount_;
        }
        // Restarted even when nothing was cast, for want of a target or a physics world.
        checkTimeWait = GetInput<float>("checkTimeWaitTime");
    }
    // A wall met first is a hit as well, so the tag decides.
    Collider2D* hit = raycasthit.get();
    return hit && hit->entity() && hit->entity()->CompareTag("Player") ? BehaviorStatus::Success
                                                                       : BehaviorStatus::Failure;
}

}  // namespace ff
