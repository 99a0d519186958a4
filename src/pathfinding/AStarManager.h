#pragma once
/// The walkability grid of the room built last: which cells hold floor and wall, which floor
/// cells can be walked on, and which cells are still free for enemies, decorations and chests.
/// One component of the game scene, reached through `AStarManager::Instance` (set at creation).
///
/// `RoomTilesManager` fills it from the painted tilemaps (`SetMap`) and keeps it current while
/// doorways are walled up and things are placed; the room builder strips cells under obstacles;
/// `TileMapAStar` asks `CanWalk`. The sets are read (and the two seed sets edited) directly by
/// their users. The floor tilemap is only referenced; the room owns it.
///
/// The manager also owns the A* search's reusable buffers, so searches do not allocate.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "pathfinding/AStarSearch.h"
#include "pathfinding/CellSet.h"

namespace ff {

class Tilemap;

class AStarManager : public Component {
public:
    static inline Ref<AStarManager> Instance;

    /// Every cell with a floor tile.
    CellSet groundTileDic;
    /// Floor cells that also hold a wall tile.
    CellSet wallsTileDic;
    /// Walkable cells: floor without wall, minus walled-up doorways and cells under obstacles.
    CellSet mapWalkDic;
    /// Wall cells free for wall decorations.
    CellSet wallsSeedDic;
    /// Floor cells free for enemies, floor decorations and chests.
    CellSet groundSeedDic;
    /// Floor cells that also hold a shadow (wall-edge) tile.
    CellSet shadowTileDict;
    /// The room's floor layer.
    Ref<Tilemap> groundTileMap;

    void Awake() override;
    void OnDestroy() override;

    /// Rebuilds every set from the room's layers over the cells between the two corners (both
    /// inclusive). Walls and shadows count only where there is floor. A missing walls or shadow
    /// layer counts as empty; without a floor layer the grid is left empty (logged).
    void SetMap(Tilemap* ground, Tilemap* walls, Tilemap* shadow, Vec2i leftUpPos, Vec2i rightDownPos);
    /// Takes the cells whose centre lies in an "Obstacles" collider out of `groundSeedDic`.
    void GroundSeedDicRemoveColliders();
    /// The same for `mapWalkDic`, once decorations and the chest stand.
    void MapWalkDicRemoveColliders();
    /// Nothing is spawned on a cell where the player is placed.
    void PlayerExitSetup(Vec2i cell);
    /// A walled-up doorway cell becomes wall; an "Out" cell shows the wall edge and takes no
    /// wall decoration.
    void WallTileExitSetup(Vec2i cell, bool isOut);

    bool CanWalk(Vec2i cell) const { return mapWalkDic.contains(cell); }
    /// Walkability of the tilemap's cell under a world position.
    bool CanWalk(Vec2 worldPosition, const Tilemap& tilemap) const;

    /// The walkable cell at `index` (0 <= index < mapWalkDic.size()) in (x, y) order. A hash set
    /// has no order of its own that holds from one standard library to another (nor after other
    /// inserts), so a pick by position goes through this sorted copy, kept until the set changes.
    Vec2i WalkCellAt(int index) const;

    /// The search buffers `TileMapAStar` runs on.
    AStarSearch& search() { return search_; }

private:
    void RemoveColliders(CellSet& cells);

    AStarSearch search_;
    std::vector<Vec2i> blocked_;  // scratch of RemoveColliders
    mutable std::vector<Vec2i> walkSorted_;  // mapWalkDic in order, for WalkCellAt
    mutable uint64_t walkSortedFrom_ = 0;    // the version of mapWalkDic it was made from
};

}  // namespace ff
