#include "enemies/tasks/MyActionRandomMove.h"

#include "pathfinding/AStarAgent.h"
#include "pathfinding/AStarManager.h"
#include "pathfinding/TileMapAStar.h"
#include "platform/character/CharacterMovement.h"
#include "platform/core/Random.h"

namespace ff {

void MyActionRandomMove::OnAwake() {
    _characterMovement = GetComponent<CharacterMovement>();
    agent = GetComponent<AStarAgent>();
}

void MyActionRandomMove::OnStart() { Seek(); }

void MyActionRandomMove::Seek() {
    AStarAgent* a = agent.get();
    const AStarManager* grid = AStarManager::Instance.get();
    if (!a || !grid || grid->mapWalkDic.empty()) return;
    const int index = Random::Range(0, int(grid->mapWalkDic.size()));
    const Vec2i cell = grid->WalkCellAt(index);
    // The cell's centre: its corner would belong to the cell below and to the left.
    a->SeekPoint(TileMapAStar::V3IntToV3(cell), kMinimumDistance);
}

BehaviorStatus MyActionRandomMove::OnUpdate() {
    AStarAgent* a = agent.get();
    if (!a) return BehaviorStatus::Failure;
    // A goal given but not planned yet (Ready) is not a failed one.
    using State = AStarAgent::PathFindState;
    if (a->pathFindState == State::Idle || (a->path.empty() && a->pathFindState != State::Ready)) Seek();
    return BehaviorStatus::Running;
}

void MyActionRandomMove::OnEnd() {
    if (AStarAgent* a = agent.get()) a->SeekOver();
}

}  // namespace ff
