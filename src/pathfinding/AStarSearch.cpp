#include "pathfinding/AStarSearch.h"

#include <algorithm>
#include <cstdlib>

#include "pathfinding/AStarManager.h"
#include "pathfinding/TileMapAStar.h"

namespace ff {

namespace {

// Multiplicative hashing: the top bits of a mix of both coordinates.
template <int Bits>
uint32_t HashCell(Vec2i c) {
    return (uint32_t(c.x) * 0x9E3779B1u + uint32_t(c.y) * 0x85EBCA77u) >> (32 - Bits);
}

}  // namespace

AStarSearch::AStarSearch() : table_(size_t(kTableSize)) {
    nodes_.reserve(size_t(kMaxNodes));
    heap_.reserve(size_t(kMaxNodes));
    // A path is never longer than the closed nodes plus the goal.
    cellBuffer_.reserve(size_t(kExpansionLimit + 3));
}

AStarSearch::Neighbours AStarSearch::AdjacentPoints(const AStarManager& grid, Vec2i c) {
    Neighbours n;
    auto take = [&](Vec2i cell) {
        const int slot = SlotOf(cell);
        Slot& s = table_[size_t(slot)];
        if (s.walkable == kUnknown) s.walkable = grid.CanWalk(cell) ? 1 : 0;
        if (s.walkable) {
            n.cells[size_t(n.count)] = cell;
            n.slots[size_t(n.count++)] = slot;
        }
        return s.walkable == 1;
    };
    n.up = take({c.x, c.y + 1});
    n.down = take({c.x, c.y - 1});
    n.left = take({c.x - 1, c.y});
    n.right = take({c.x + 1, c.y});
    if constexpr (TileMapAStar::IsEightDirection) {
        take({c.x + 1, c.y + 1});
        take({c.x + 1, c.y - 1});
        take({c.x - 1, c.y - 1});
        take({c.x - 1, c.y + 1});
    }
    return n;
}

bool AStarSearch::Run(const AStarManager& grid, Vec2i startCell, Vec2i endCell, std::vector<Vec2i>& path) {
    path.clear();
    nodes_.clear();
    heap_.clear();
    expansions_ = 0;
    if (++stamp_ == 0) {  // wrapped: forget every old stamp
        for (Slot& s : table_) s.stamp = 0;
        stamp_ = 1;
    }

    AddNode(startCell, SlotOf(startCell), AStarNode::kNone, 0, 0);
    constexpr float straight = float(TileMapAStar::stepValue);
    constexpr float diagonal = float(TileMapAStar::stepValue) * TileMapAStar::kDiagonalFactor;

    while (expansions_ <= kExpansionLimit && !grid.mapWalkDic.empty() && !heap_.empty()) {
        const int current = HeapPop();
        const Vec2i at = nodes_[size_t(current)].tilePos;
        const Neighbours around = AdjacentPoints(grid, at);
        ++expansions_;

        for (int i = 0; i < around.count; ++i) {
            const Vec2i n = around.cells[size_t(i)];
            const int slot = around.slots[size_t(i)];
            const int known = table_[size_t(slot)].node;
            if (known != AStarNode::kNone && nodes_[size_t(known)].heapSlot == AStarNode::kNone) continue;  // closed

            const int dx = n.x - at.x, dy = n.y - at.y;
            const bool isDiagonal = std::abs(dx) + std::abs(dy) >= 2;
            if (TileMapAStar::IsEightDirection && isDiagonal) {
                // Both orthogonal cells beside the step must be open: no cutting past a corner.
                const bool vertical = dy > 0 ? around.up : around.down;
                const bool horizontal = dx > 0 ? around.right : around.left;
                if (!vertical || !horizontal) continue;
            }
            const float newG = nodes_[size_t(current)].g + (isDiagonal ? diagonal : straight);

            if (known != AStarNode::kNone) {
                AStarNode& open = nodes_[size_t(known)];
                if (newG < open.g) {
                    open.g = newG;
                    open.f = newG + open.h;
                    open.parentNode = current;
                    heap_[size_t(open.heapSlot)].f = open.f;
                    SiftUp(open.heapSlot);
                }
                continue;
            }
            if (n == endCell) {
                for (int k = current; k != AStarNode::kNone; k = nodes_[size_t(k)].parentNode)
                    path.push_back(nodes_[size_t(k)].tilePos);
                std::reverse(path.begin(), path.end());
                path.push_back(endCell);
                return true;
            }
            const float h = float(std::abs(n.x - endCell.x) + std::abs(n.y - endCell.y));
            AddNode(n, slot, current, newG, h);
        }
    }
    return false;
}

int AStarSearch::AddNode(Vec2i cell, int slot, int parent, float g, float h) {
    const int index = int(nodes_.size());
    AStarNode& node = nodes_.emplace_back();
    node.tilePos = cell;
    node.parentNode = parent;
    node.g = g;
    node.h = h;
    node.f = g + h;
    table_[size_t(slot)].node = index;
    HeapPush(index);
    return index;
}

int AStarSearch::SlotOf(Vec2i cell) {
    const uint32_t mask = uint32_t(kTableSize - 1);
    for (uint32_t s = HashCell<kTableBits>(cell);; s = (s + 1) & mask) {
        Slot& slot = table_[s];
        if (slot.stamp != stamp_) {
            slot = {cell, AStarNode::kNone, kUnknown, stamp_};
            return int(s);
        }
        if (slot.cell == cell) return int(s);
    }
}

// Smaller f first; on equal f the node added first, as nodes are numbered in order of addition.
bool AStarSearch::Before(HeapEntry a, HeapEntry b) { return a.f < b.f || (a.f == b.f && a.node < b.node); }

void AStarSearch::PlaceInHeap(int slot, HeapEntry entry) {
    heap_[size_t(slot)] = entry;
    nodes_[size_t(entry.node)].heapSlot = slot;
}

void AStarSearch::HeapPush(int node) {
    heap_.push_back({nodes_[size_t(node)].f, node});
    SiftUp(int(heap_.size()) - 1);
}

int AStarSearch::HeapPop() {
    const int top = heap_.front().node;
    const HeapEntry last = heap_.back();
    heap_.pop_back();
    if (!heap_.empty()) {
        heap_.front() = last;
        SiftDown(0);
    }
    nodes_[size_t(top)].heapSlot = AStarNode::kNone;
    return top;
}

void AStarSearch::SiftUp(int slot) {
    const HeapEntry entry = heap_[size_t(slot)];
    while (slot > 0) {
        const int parent = (slot - 1) / 2;
        if (!Before(entry, heap_[size_t(parent)])) break;
        PlaceInHeap(slot, heap_[size_t(parent)]);
        slot = parent;
    }
    PlaceInHeap(slot, entry);
}

void AStarSearch::SiftDown(int slot) {
    const int count = int(heap_.size());
    const HeapEntry entry = heap_[size_t(slot)];
    for (;;) {
        int child = 2 * slot + 1;
        if (child >= count) break;
        if (child + 1 < count && Before(heap_[size_t(child + 1)], heap_[size_t(child)])) ++child;
        if (!Before(heap_[size_t(child)], entry)) break;
        PlaceInHeap(slot, heap_[size_t(child)]);
        slot = child;
    }
    PlaceInHeap(slot, entry);
}

}  // namespace ff
