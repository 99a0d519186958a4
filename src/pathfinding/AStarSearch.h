#pragma once
/// The reusable working memory of the tile A* search and the search itself: a pool of nodes,
/// an open heap and a table of the cells met so far (their node and walkability, so each cell
/// is looked up in the grid once a search), all sized once for the largest search the
/// expansion limit allows, so a search allocates nothing. `AStarManager` owns one;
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

    /// Expansions done by the last run.
    int expansions() const { return expansions_; }
    /// A cell list kept for callers that want the path in another form (world positions).
    std::vector<Vec2i>& cellBuffer() { return cellBuffer_; }

private:
    struct Neighbours {
        std::array<Vec2i, 8> cells;
        std::array<int, 8> slots;  // their places in the cell table
        int count = 0;
        bool up = false, down = false, left = false, right = false;
    };
    /// The walkable cells around `cell`: up, down, left, right, then upper right, lower right,
    /// lower left, upper left. Diagonals are listed on their own walkability; the corner rule
    /// is the search's.
    Neighbours AdjacentPoints(const AStarManager& grid, Vec2i cell);

    /// The table slot of `cell`, claimed for it if the cell is new to this search.
    int SlotOf(Vec2i cell);
    int AddNode(Vec2i cell, int slot, int parent, float g, float h);
    /// An open node with its f kept beside it, so ordering the heap reads no node.
    struct HeapEntry {
        float f;
        int node;
    };
    static bool Before(HeapEntry a, HeapEntry b);
    void HeapPush(int node);
    int HeapPop();
    void SiftUp(int slot);
    void SiftDown(int slot);
    void PlaceInHeap(int slot, HeapEntry entry);

    static constexpr int kTableBits = 11;
    static constexpr int kTableSize = 1 << kTableBits;
    // Each expansion meets at most eight new cells.
    static_assert(kTableSize >= 2 * (1 + (kExpansionLimit + 1) * 8));
    struct Slot {
        Vec2i cell;
        int node = AStarNode::kNone;
        int8_t walkable = kUnknown;
        uint32_t stamp = 0;  // the slot is in use only when it equals stamp_
    };
    static constexpr int8_t kUnknown = -1;

    std::vector<AStarNode> nodes_;
    std::vector<HeapEntry> heap_;
    std::vector<Slot> table_;
    std::vector<Vec2i> cellBuffer_;
    uint32_t stamp_ = 0;
    int expansions_ = 0;
};

}  // namespace ff
