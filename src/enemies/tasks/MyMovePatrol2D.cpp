/*
 * Feeds the current point of the PatrolPath to the AStarAgent and compares the path's index with
 * that of the previous update to notice when the route has moved on. OnAwake caches the
 * components, OnStart begins the seek, and OnUpdate counts down the pause and renews the goal.
 */
#include "enemies/tasks/MyMovePatrol2D.h"

#include "pathfinding/AStarAgent.h"
#include "platform/character/Character.h"
#include "platform/character/CharacterMovement.h"
#include "platform/character/CharacterOrientation2D.h"
#include "platform/character/PatrolPath.h"
#include "platform/core/Log.h"

namespace ff {

void MyMovePatrol2D::OnAwake() {
    aStarAgent = GetComponent<AStarAgent>();
    character_ = GetComponent<Character>();
    orientation_ = GetComponent<CharacterOrientation2D>();
    movement_ = GetComponent<CharacterMovement>();
    path_ = GetComponent<PatrolPath>();
    const CharacterOrientation2D* o = orientation_.get();
    _direction = !o || o->isFacingRight() ? Vec2{1, 0} : Vec2{-1, 0};
    _currentIndex = 0;
    _indexLastFrame = -1;
    _waitingDelay = 0.f;
}

void MyMovePatrol2D::OnStart() {
    if (AStarAgent* a = aStarAgent.get(); a && path_) a->SeekPoint(path_->CurrentPoint(), kPointDistance);
}

BehaviorStatus MyMovePatrol2D::OnUpdate() {
    // Counted down before the checks, so time also passes on updates that fail. OnStart does not
    // reset it, so the rest of a pause carries over to the next start.
    _waitingDelay -= DeltaTime();
    const Character* c = character_.get();
    if (!c || c->condition() != CharacterConditions::Normal) return BehaviorStatus::Failure;
    AStarAgent* agent = aStarAgent.get();
    PatrolPath* path = path_.get();
    if (!agent || !path) {
        // A tree that patrols an enemy made without a route or an agent: a content fault.
        if (!missingLogged_ && entity())
            Log::Error("MyMovePatrol2D on " + entity()->name() + ": needs a PatrolPath and an AStarAgent");
        // Limits the error to one entry per task, though the failure repeats on each update.
        missingLogged_ = true;
        return BehaviorStatus::Failure;
    }
    if (_waitingDelay > 0.f) {
        StopMoving();
        agent->SeekOver();
        return BehaviorStatus::Running;
    }
    _currentIndex = path->CurrentIndex();
    // The delay set here takes hold on the next update, since the pause test above has already
    // run. A delay of 1 with frames of 0.25 s holds the enemy for three updates (0.75, 0.5, 0.25)
    // and releases it on the fourth, at 0.
    if (_currentIndex != _indexLastFrame) {
        lastReachedPatrolPoint_ = path->CurrentPoint();
        _waitingDelay = path->Delay(_currentIndex);
    }
    agent->SeekPointUpdate(path->CurrentPoint());
    _indexLastFrame = _currentIndex;
    return BehaviorStatus::Running;
}

void MyMovePatrol2D::OnEnd() {
    StopMoving();
    if (AStarAgent* a = aStarAgent.get()) a->SeekOver();
}

void MyMovePatrol2D::ChangeDirection() {
    _direction = -_direction;
    if (PatrolPath* p = path_.get()) p->ChangeDirection();
}

void MyMovePatrol2D::StopMoving() {
    if (CharacterMovement* m = movement_.get()) {
        m->SetHorizontalMovement(0.f);
        m->SetVerticalMovement(0.f);
    }
}

}  // namespace ff
