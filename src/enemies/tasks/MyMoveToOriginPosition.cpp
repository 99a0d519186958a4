/*
 * Records the entity's position on waking and writes it back on each update; without an entity the
 * update fails.
 */
#include "enemies/tasks/MyMoveToOriginPosition.h"

namespace ff {

void MyMoveToOriginPosition::OnAwake() {
    if (const Entity* e = entity()) originPos_ = e->position();
}

BehaviorStatus MyMoveToOriginPosition::OnUpdate() {
    Entity* e = entity();
    if (!e) return BehaviorStatus::Failure;
    e->SetPosition(originPos_);
    return BehaviorStatus::Success;
}

}  // namespace ff
