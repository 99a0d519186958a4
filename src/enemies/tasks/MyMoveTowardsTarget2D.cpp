/*
 * Turns the offset to the target into an input of -1, 0 or 1 on each axis, worked out again on
 * each update from the positions at that moment.
 */
#include "enemies/tasks/MyMoveTowardsTarget2D.h"

#include <cmath>

#include "platform/character/CharacterMovement.h"

namespace ff {

void MyMoveTowardsTarget2D::DeclarePorts(BehaviorPorts& ports) {
    ports.Input<Ref<Entity>>("target").Variable("target");
    ports.Input<float>("MinimumDistance").Default(1.f);
}

void MyMoveTowardsTarget2D::OnAwake() { _characterMovement = GetComponent<CharacterMovement>(); }

BehaviorStatus MyMoveTowardsTarget2D::OnUpdate() {
    const Ref<Entity> target = GetInput<Ref<Entity>>("target");
    const Entity* self = entity();
    if (!target || !self) return BehaviorStatus::Failure;
    const float minimumDistance = GetInput<float>("MinimumDistance");
    const Vec2 from = self->position(), to = target->position();
    auto axis = [minimumDistance](float own, float goal) {
        // The axes are judged separately: with a minimum of 1, going from (0, 0) to (5, 0.5) gives
        // the input (1, 0). The test is strict, so a gap of exactly 1 still pushes.
        if (std::fabs(goal - own) < minimumDistance) return 0.f;
        return own < goal ? 1.f : -1.f;
    };
    if (CharacterMovement* m = _characterMovement.get()) {
        m->SetHorizontalMovement(axis(from.x, to.x));
        m->SetVerticalMovement(axis(from.y, to.y));
    }
    return BehaviorStatus::Running;
}

void MyMoveTowardsTarget2D::OnEnd() {
    if (CharacterMovement* m = _characterMovement.get()) {
        m->SetHorizontalMovement(0.f);
        m->SetVerticalMovement(0.f);
    }
}

}  // namespace ff
