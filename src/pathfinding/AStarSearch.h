#pragma once
/// The reusable working memory of the tile A* search and the search itself: a pool of nodes,
/// an open heap and a cell-to-node table, all sized once for the largest search the expansion
/// limit allows, so a search allocates nothing. `AStarManager` owns one; `TileMapAStar` is the
/// way in for everyone else.
///
/// The open list is ordered by f, ties going to the node added first; a node whose g improves
/// keeps its place in that order. The goal is taken when first met as a neighbour, so it never
/// enters the open list.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "pathfinding/AStarNode.h"

namespace ff {

class AStarManager;

class AStarSearch {
public:
    /// The search gives up once more expansions than this were done (so at most 101 happen).
    static constexpr int kExpansionLimit = 100;
    /// The start node plus up to eight new nodes per expansion.
    static constexpr int kMaxNodes = 1 + (kExpansionLimit + 1) * 8;

    AStarSearch();

    /// Fills `path` with the cells from `startCell` to `endCell`, both included, and returns true;
    /// on failure leaves `path` empty and returns false. `endCell` must be walkable for a path to
    /// exist; `startCell` may be any cell.
    bool Run(const AStarManager& grid, Vec2i startCell, Vec2i endCell, std::vector<Vec2i>& path);

    /// Expansions done by the last run.
    int expansions() const { return expansions_; }
    /// A cell list kept for callers that want the path in another form (world positions).
    std::vector<Vec2i>& cellBuffer() { return cellBuffer_; }

private:
    struct Neighbours {
        std::array<Vec2i, 8> cells;
        int count = 0;
        bool up = false, down = false, left = false, right = false;
    };
    /// The walkable cells around `cell`: up, down, left, right, then upper right, lower right,
    /// lower left, upper left. Diagonals are listed on their own walkability; the corner rule
    /// is the search's.
    static Neighbours AdjacentPoints(const AStarManager& grid, Vec2i cell);

    int AddNode(Vec2i cell, int parent, float g, float h);
    int FindNode(Vec2i cell) const;
    bool Before(int a, int b) const;
    void HeapPush(int node);
    int HeapPop();
    void SiftUp(int slot);
    void SiftDown(int slot);
    void PlaceInHeap(int slot, int node);

    static constexpr int kTableSize = 2048;  // power of two, well above kMaxNodes
    static_assert(kTableSize >= 2 * kMaxNodes && (kTableSize & (kTableSize - 1)) == 0);
    struct Slot {
        Vec2i cell;
        int node = AStarNode::kNone;
        uint32_t stamp = 0;  // the slot is in use only when it equals stamp_
    };

    std::vector<AStarNode> nodes_;
    std::vector<int> heap_;
    std::vector<Slot> table_;
    std::vector<Vec2i> cellBuffer_;
    uint32_t stamp_ = 0;
    int expansions_ = 0;
};

}  // namespace ff
