#include "pathfinding/AStarManager.h"

#include <algorithm>

#include "platform/core/Entity.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/tilemap/Tilemap.h"
#include "pathfinding/TileMapAStar.h"

namespace ff {

namespace {
// Far more cells than any room has; corners further apart are left to grow the sets as needed.
constexpr long kMaxReserve = 1 << 16;
}  // namespace

void AStarManager::Awake() { Instance = this; }

void AStarManager::OnDestroy() {
    if (Instance.get() == this) Instance.reset();
}

void AStarManager::SetMap(Tilemap* ground, Tilemap* walls, Tilemap* shadow, Vec2i leftUpPos, Vec2i rightDownPos) {
    groundTileMap = ground;
    // New sets, not cleared ones: a cleared set keeps the last room's buckets, and with them an
    // order of its cells that would depend on the rooms read before.
    for (CellSet* set : {&groundTileDic, &wallsTileDic, &mapWalkDic, &wallsSeedDic, &groundSeedDic, &shadowTileDict})
        *set = CellSet{};
    if (!ground) {
        Log::Error("AStarManager.SetMap: the room has no floor tilemap; nothing is walkable");
        return;
    }

    // Room for every cell between the corners at once, rather than growing cell by cell.
    const long width = long(rightDownPos.x) - leftUpPos.x + 1, height = long(leftUpPos.y) - rightDownPos.y + 1;
    if (width > 0 && height > 0 && width * height <= kMaxReserve) {
        groundTileDic.reserve(size_t(width * height));
        mapWalkDic.reserve(size_t(width * height));
    }

    for (int x = leftUpPos.x; x <= rightDownPos.x; ++x) {
        for (int y = rightDownPos.y; y <= leftUpPos.y; ++y) {
            const Vec2i c{x, y};
            if (!ground->HasTile(c)) continue;  // walls and shadows count only over floor
            groundTileDic.insert(c);
            mapWalkDic.insert(c);
            if (walls && walls->HasTile(c)) {
                wallsTileDic.insert(c);
                wallsSeedDic.insert(c);
                mapWalkDic.erase(c);
            }
            if (shadow && shadow->HasTile(c)) {
                shadowTileDict.insert(c);
                wallsSeedDic.erase(c);
            }
        }
    }

    groundSeedDic = mapWalkDic;
    // Nothing is spawned right at the foot of a wall edge.
    for (Vec2i s : shadowTileDict) groundSeedDic.erase({s.x, s.y - 1});
    search_.Refresh(*this);
}

void AStarManager::GroundSeedDicRemoveColliders() { RemoveColliders(groundSeedDic); }

void AStarManager::MapWalkDicRemoveColliders() { RemoveColliders(mapWalkDic); }

void AStarManager::RemoveColliders(CellSet& cells) {
    // The room's solid objects sit under "Colliders", a sibling of its tilemaps.
    Tilemap* ground = groundTileMap.get();
    if (!ground || !ground->entity()) return;
    Entity* room = ground->entity()->parent();
    Entity* colliders = room ? room->Find("Colliders") : nullptr;
    if (!colliders || colliders->ChildCount() == 0) return;

    PhysicsWorld& physics = scene()->System<PhysicsWorld>();
    const LayerMask obstacles = Layers::Mask(Layers::Obstacles);
    blocked_.clear();
    for (Vec2i c : cells)
        if (physics.OverlapPoint(TileMapAStar::V3IntToV3(c), obstacles)) blocked_.push_back(c);
    for (Vec2i c : blocked_) cells.erase(c);
}

Vec2i AStarManager::WalkCellAt(int index) const {
    if (walkSortedFrom_ != mapWalkDic.version()) {
        walkSorted_.assign(mapWalkDic.begin(), mapWalkDic.end());
        std::sort(walkSorted_.begin(), walkSorted_.end());
        walkSortedFrom_ = mapWalkDic.version();
    }
    return walkSorted_[size_t(index)];
}

void AStarManager::PlayerExitSetup(Vec2i cell) { groundSeedDic.erase(cell); }

void AStarManager::WallTileExitSetup(Vec2i cell, bool isOut) {
    mapWalkDic.erase(cell);
    groundTileDic.erase(cell);
    groundSeedDic.erase(cell);
    if (isOut) shadowTileDict.insert(cell);
    else shadowTileDict.erase(cell);
    wallsTileDic.insert(cell);
    if (isOut) wallsSeedDic.erase(cell);
    else wallsSeedDic.insert(cell);
}

bool AStarManager::CanWalk(Vec2 worldPosition, const Tilemap& tilemap) const {
    return CanWalk(tilemap.WorldToCell(worldPosition));
}

}  // namespace ff
