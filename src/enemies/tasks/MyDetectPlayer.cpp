/*
 * Tests the straight distance from the enemy to a target against two bounds. OnAwake settles once
 * which port gives the far bound; OnUpdate reads the ports afresh and fills `target` by tag when
 * it is empty.
 */
#include "enemies/tasks/MyDetectPlayer.h"

#include "enemies/tasks/PlayerLookup.h"
#include "platform/core/Scene.h"

namespace ff {

void MyDetectPlayer::DeclarePorts(BehaviorPorts& ports) {
    ports.InOut<Ref<Entity>>("target").Variable("target");
    ports.Input<float>("range").Default(10.f);
    // An input that the awake hook may fill: a tree can also give a fixed figure.
    ports.Input<float>("checkDistance").Variable("ChaseDistance");
    ports.Input<float>("minimumRange").Default(0.f);
}

void MyDetectPlayer::OnAwake() {
    if (GetInput<float>("checkDistance") != 0.f) return;
    SetOutput("checkDistance", GetInput<float>("range"));
    // Reading the port back shows whether the write took. With `range` 10, a variable holding 0
    // now reads 10 and the flag stays false; a literal 0 still reads 0 and sets it.
    rangeStandsIn_ = GetInput<float>("checkDistance") == 0.f;
}

BehaviorStatus MyDetectPlayer::OnUpdate() {
    Entity* self = entity();
    if (!self) return BehaviorStatus::Failure;
    Ref<Entity> target = GetInput<Ref<Entity>>("target");
    if (!target && self->scene()) {
        target = self->scene()->FindWithTag(PlayerLookup::kTag);
        if (target) SetOutput("target", target);
    }
    if (!target) return BehaviorStatus::Failure;
    const float d = Vec2::Distance(self->position(), target->position());
    const float checkDistance = rangeStandsIn_ ? GetInput<float>("range") : GetInput<float>("checkDistance");
    return d < checkDistance && d > GetInput<float>("minimumRange") ? BehaviorStatus::Success
                                                                    : BehaviorStatus::Failure;
}

}  // namespace ff
