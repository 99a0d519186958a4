#include "pathfinding/AStarAgent.h"

#include "pathfinding/AStarSearch.h"
#include "pathfinding/TileMapAStar.h"
#include "platform/character/CharacterMovement.h"
#include "platform/core/Entity.h"
#include "platform/core/Scene.h"
#include "platform/physics/PhysicsWorld.h"

namespace ff {

namespace {
// Two goals closer than this are the same goal (a square distance, as vector equality goes).
constexpr float kSameGoalSqr = 1e-10f;
// The longest path a search can give: the start, one cell per expansion, the goal.
constexpr size_t kLongestPath = AStarSearch::kExpansionLimit + 3;
}  // namespace

void AStarAgent::Awake() {
    _characterMovement = GetComponent<CharacterMovement>();
    path.reserve(kLongestPath);
}

// A template may list the movement after the agent.
void AStarAgent::Start() {
    if (!_characterMovement) _characterMovement = GetComponent<CharacterMovement>();
}

void AStarAgent::Seek(Entity* target, float minimumDistance) {
    seekMode = SeekMode::Transform;
    pathFindState = PathFindState::Ready;
    targetTransform = target;
    MinimumDistance = minimumDistance;
    updatePathWait = updatePathWaitTime;
}

void AStarAgent::SeekPoint(Vec2 target, float minimumDistance) {
    seekMode = SeekMode::Vector3;
    pathFindState = PathFindState::Ready;
    targetPosition = target;
    MinimumDistance = minimumDistance;
    updatePathWait = updatePathWaitTime;
}

void AStarAgent::SeekPointUpdate(Vec2 target) {
    targetPosition = target;
    updatePathWait = 0.f;
    pathFindState = PathFindState::Found;
}

void AStarAgent::SeekOver() {
    pathFindState = PathFindState::Idle;
    lastSeekPosition = kNoSeekPosition;
}

Vec2 AStarAgent::Goal() const {
    if (seekMode == SeekMode::Vector3) return targetPosition;
    const Entity* t = targetTransform.get();
    return t ? t->position() : selfPosition;
}

bool AStarAgent::HasGoal() {
    if (seekMode == SeekMode::Vector3 || targetTransform) return true;
    // The entity followed is gone (a player destroyed with its room): nothing left to walk to.
    path.clear();
    pathFindState = PathFindState::Idle;
    Stop();
    return false;
}

void AStarAgent::Update() {
    updatePathWait -= time().deltaTime;
    selfPosition = entity()->position();
    switch (pathFindState) {
        case PathFindState::Idle:
            Stop();
            return;
        case PathFindState::Faield:
            return;  // the last input stands until a task stops or re-targets the agent
        case PathFindState::Ready:
            if (HasGoal()) UpdatePath(selfPosition, Goal());
            return;
        case PathFindState::Found:
            break;
    }
    if (!HasGoal()) return;
    const Vec2 goal = Goal();
    if (Vec2::Distance(selfPosition, goal) < MinimumDistance) {
        Stop();
        return;
    }
    if (updatePathWait < 0.f) {
        updatePathWait = updatePathWaitTime;
        UpdatePath(selfPosition, goal);
    }
    if (path.empty()) {
        Stop();
        return;
    }
    if (Vec2::Distance(selfPosition, path[size_t(currentWaypoint)]) < distanceToMoveNextWaypoint &&
        currentWaypoint + 1 < int(path.size()))
        ++currentWaypoint;
    const Vec2 direction = (path[size_t(currentWaypoint)] - selfPosition).Normalized();
    if (CharacterMovement* m = _characterMovement.get()) {
        m->SetHorizontalMovement(direction.x);
        m->SetVerticalMovement(direction.y);
    }
}

void AStarAgent::UpdatePath(Vec2 from, Vec2 to) {
    if ((to - lastSeekPosition).SqrLength() < kSameGoalSqr && !path.empty()) return;
    bool blocked = false;
    if (PhysicsWorld* physics = scene()->FindSystem<PhysicsWorld>())
        blocked = bool(physics->Raycast(from, to - from, Vec2::Distance(from, to), obstacleLayers,
                                        QueryTriggers::Ignore));
    currentWaypoint = 0;
    if (blocked) {
        lastSeekPosition = to;
        TileMapAStar::FindPathFloat(from, to, path);  // leaves the path empty when there is none
        pathFindState = path.empty() ? PathFindState::Faield : PathFindState::Found;
        return;
    }
    // A clear line keeps lastSeekPosition, so it never holds back a later A* plan.
    path.clear();
    path.push_back(from);
    path.push_back(to);
    pathFindState = PathFindState::Found;
}

void AStarAgent::Stop() {
    if (CharacterMovement* m = _characterMovement.get()) {
        m->SetHorizontalMovement(0.f);
        m->SetVerticalMovement(0.f);
    }
}

}  // namespace ff
