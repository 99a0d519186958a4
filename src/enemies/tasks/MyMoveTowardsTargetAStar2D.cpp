/*
 * Hands the chase or the flight to the AStarAgent, then watches the agent's state and path.
 * OnStart and OnUpdate both plan through Seek, which holds the `escape` choice.
 */
#include "enemies/tasks/MyMoveTowardsTargetAStar2D.h"

#include "pathfinding/AStarAgent.h"
#include "platform/character/CharacterMovement.h"

namespace ff {

void MyMoveTowardsTargetAStar2D::DeclarePorts(BehaviorPorts& ports) {
    ports.Input<Ref<Entity>>("target").Variable("target");
    ports.Input<bool>("escape").Default(false);
}

void MyMoveTowardsTargetAStar2D::OnAwake() {
    _characterMovement = GetComponent<CharacterMovement>();
    agent = GetComponent<AStarAgent>();
}

void MyMoveTowardsTargetAStar2D::OnStart() {
    if (Ref<Entity> target = GetInput<Ref<Entity>>("target")) Seek(*target);
}

void MyMoveTowardsTargetAStar2D::Seek(Entity& target) {
    AStarAgent* a = agent.get();
    if (!a) return;
    if (!GetInput<bool>("escape")) {
        a->Seek(&target, kMinimumDistance);
        return;
    }
    const Vec2 self = entity()->position();
    // Mirrors the target through the enemy: an enemy at (2, 0) and a target at (5, 1) give the
    // point (-1, -1).
    a->SeekPoint(self + (self - target.position()), kMinimumDistance);
}

BehaviorStatus MyMoveTowardsTargetAStar2D::OnUpdate() {
    AStarAgent* a = agent.get();
    Ref<Entity> target = GetInput<Ref<Entity>>("target");
    if (!a || !target) return BehaviorStatus::Failure;
    using State = AStarAgent::PathFindState;
    // Nothing planned yet: the agent plans on its next frame.
    if (a->pathFindState == State::Ready) return BehaviorStatus::Running;
    // Must come after the Ready test, because an empty path means a failed plan only once planning
    // has happened.
    if (a->path.empty()) return BehaviorStatus::Failure;
    // An idle agent that still holds a path is sent off again; when escaping, the point is worked
    // out anew from the present positions.
    if (a->pathFindState == State::Idle) Seek(*target);
    return BehaviorStatus::Running;
}

void MyMoveTowardsTargetAStar2D::OnEnd() {
    if (AStarAgent* a = agent.get()) a->SeekOver();
}

}  // namespace ff
