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
#include <bit>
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
    /// The grid places of the cells around `cell` (at `index` in the grid, or kOutside) and
    /// whether each is walkable, in the order they are taken.
    void Adjacent(Vec2i cell, int index, int (&cells)[8], bool (&open)[8]) const;
    /// The grid index of a cell, or kOutside when it lies beyond the grid's border.
    int IndexOf(Vec2i cell) const;
    /// The slot of a grid index; the spare one past the grid's end for kOutside.
    size_t SlotIndex(int index) const { return index == kOutside ? cells_.size() - 1 : size_t(index); }
    int AddNode(Vec2i cell, int index, int parent, float g, float h) {
        const int node = nodeCount_++;
        AStarNode& added = nodes_[size_t(node)];
        added.tilePos = cell;
        added.cellIndex = index;
        added.parentNode = parent;
        added.g = g;
        added.h = h;
        added.f = g + h;
        added.closed = false;
        cells_[SlotIndex(index)] = {stamp_, node, false};
        Push(added.f, node);
        return node;
    }
    /// An open list entry: f's bits above the node's number, so one integer comparison orders
    /// by f and then by the order of addition (f is never negative, so its bits order as it does).
    /// A node whose g improves gets a new entry with the same number; its older one is skipped
    /// when it comes up, as the node is closed by then.
    static uint64_t Key(float f, int node) { return (uint64_t(std::bit_cast<uint32_t>(f)) << 32) | uint32_t(node); }
    // A plain binary min-heap over storage sized for every push a search can make.
    void Push(float f, int node) {
        const uint64_t key = Key(f, node);
        int i = heapSize_++;
        while (i > 0) {
            const int parent = (i - 1) / 2;
            if (heap_[size_t(parent)] < key) break;
            heap_[size_t(i)] = heap_[size_t(parent)];
            i = parent;
        }
        heap_[size_t(i)] = key;
    }
    uint64_t PopMin() {
        const uint64_t top = heap_[0];
        const uint64_t last = heap_[size_t(--heapSize_)];
        int i = 0;
        for (;;) {
            int child = 2 * i + 1;
            if (child >= heapSize_) break;
            if (child + 1 < heapSize_ && heap_[size_t(child + 1)] < heap_[size_t(child)]) ++child;
            if (last < heap_[size_t(child)]) break;
            heap_[size_t(i)] = heap_[size_t(child)];
            i = child;
        }
        heap_[size_t(i)] = last;
        return top;
    }
    /// The next open node, or AStarNode::kNone when none is left.
    int PopOpen();

    // The grid covers the walkable cells' bounds plus a border of unwalkable cells, so the
    // neighbours of a walkable cell are always inside it; one more slot past its end stands for
    // every cell outside (only the start can be there).
    struct CellSlot {
        uint32_t stamp = 0;  // the slot is this search's only when it equals stamp_
        int node = AStarNode::kNone;
        bool closed = false;  // the node was expanded
    };
    static constexpr int kOutside = -1;

    // Each neighbour of an expansion is pushed at most once (as a new node or a better g), so
    // neither holds more than kMaxNodes.
    std::vector<AStarNode> nodes_;
    int nodeCount_ = 0;
    std::vector<uint64_t> heap_;  // a min-heap of keys
    int heapSize_ = 0;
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
