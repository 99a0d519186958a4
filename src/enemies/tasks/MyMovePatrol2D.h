#pragma once
/// Walks an enemy along the patrol route of its entity (`PatrolPath`) through its `AStarAgent`,
/// standing at each point for the point's delay. Runs until a composite stops it; fails at once
/// on a frozen or dead character, leaving the tree's other branches in charge. On end it zeroes
/// the movement input and stops the agent.
///
/// The index seen last survives a restart, so a patrol taken up again waits only when the route
/// moved on meanwhile; the first run records point 0 and waits its delay before walking.
#include "platform/behavior/BehaviorTask.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace ff {

class AStarAgent;
class Character;
class CharacterMovement;
class CharacterOrientation2D;
class PatrolPath;

class MyMovePatrol2D : public BehaviorTask {
public:
    /// The agent stops this close to a patrol point.
    static constexpr float kPointDistance = 0.05f;

    /// The point the route last moved on to.
    Vec2 LastReachedPatrolPoint() const { return lastReachedPatrolPoint_; }
    /// Turns the patrol round, the route with it.
    virtual void ChangeDirection();

protected:
    void OnAwake() override;
    void OnStart() override;
    BehaviorStatus OnUpdate() override;
    void OnEnd() override;

private:
    void StopMoving();

    Ref<AStarAgent> aStarAgent;
    Ref<Character> character_;
    Ref<CharacterOrientation2D> orientation_;
    Ref<CharacterMovement> movement_;
    Ref<PatrolPath> path_;
    Vec2 lastReachedPatrolPoint_;
    /// Right or left, as the character faced when the tree woke.
    Vec2 _direction{1, 0};
    int _currentIndex = -1;
    int _indexLastFrame = -1;
    float _waitingDelay = 0.f;
    bool missingLogged_ = false;
};

}  // namespace ff
