#pragma once
/// The reusable working memory of the tile A* search and the search itself: a pool of nodes,
/// an open heap, and a dense copy of the room's walkable cells with a node slot per cell, so a
/// cell's walkability and node are one array read. The copy is rebuilt when the walkable set
/// has changed (its version); the buffers are sized once for the largest search the expansion
/// limit allows and for the room, so a search allocates nothing. `AStarManager` owns one;
/// `TileMapAStar` is the way in for everyone else.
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

    /// Copies the walkable set into the dense grid when it changed since the last copy; a run
    /// does so itself. Called when a room is read, so the first search allocates nothing.
    void Refresh(const AStarManager& grid);

    /// Expansions done by the last run.
    int expansions() const { return expansions_; }
    /// A cell list kept for callers that want the path in another form (world positions).
    std::vector<Vec2i>& cellBuffer() { return cellBuffer_; }

private:
    struct Neighbours {
        std::array<Vec2i, 8> cells;
        std::array<int, 8> slots;  // their cells' places in the dense grid
        int count = 0;
        bool up = false, down = false, left = false, right = false;
    };
    /// The walkable cells around `cell` (at `index` in the grid, or kOutside): up, down, left,
    /// right, then upper right, lower right, lower left, upper left. Diagonals are listed on
    /// their own walkability; the corner rule is the search's.
    Neighbours AdjacentPoints(Vec2i cell, int index) const;

    /// The grid index of a cell, or kOutside when it lies beyond the grid's border.
    int IndexOf(Vec2i cell) const;
    /// The node of the cell at `index` in this search, or AStarNode::kNone.
    int NodeAt(int index) const {
        const CellSlot& s = cells_[size_t(index)];
        return s.stamp == stamp_ ? s.node : AStarNode::kNone;
    }
    int AddNode(Vec2i cell, int index, int parent, float g, float h);
    /// An open list entry: f's bits above the node's number, so one integer comparison orders
    /// by f and then by the order of addition (f is never negative, so its bits order as it does).
    /// A node whose g improves gets a new entry with the same number; its older one is skipped
    /// when it comes up, as the node is closed by then.
    static uint64_t Key(float f, int node);
    void Push(float f, int node);
    /// The next open node, or AStarNode::kNone when none is left.
    int PopOpen();

    // The grid covers the walkable cells' bounds plus a border of unwalkable cells, so the
    // neighbours of a walkable cell are always inside it; one more slot past its end stands for
    // every cell outside (only the start can be there).
    struct CellSlot {
        uint32_t stamp = 0;  // the node is this search's only when it equals stamp_
        int node = AStarNode::kNone;
    };
    static constexpr int kOutside = -1;

    std::vector<AStarNode> nodes_;
    std::vector<uint64_t> heap_;  // a min-heap of keys
    std::vector<uint8_t> walkable_;  // per grid cell
    std::vector<CellSlot> cells_;    // per grid cell, and the outside slot
    Vec2i origin_{0, 0};             // the grid's lower left cell
    int width_ = 0, height_ = 0;
    int walkableCount_ = 0;
    uint64_t builtFrom_ = 0;  // version of the walkable set copied
    std::vector<Vec2i> cellBuffer_;
    uint32_t stamp_ = 0;
    int expansions_ = 0;
};

}  // namespace ff
