#include "pathfinding/AStarSearch.h"

#include <algorithm>
#include <bit>
#include <functional>
#include <cstdlib>

#include "pathfinding/AStarManager.h"
#include "pathfinding/TileMapAStar.h"

namespace ff {

AStarSearch::AStarSearch() {
    nodes_.reserve(size_t(kMaxNodes));
    heap_.reserve(size_t(kMaxNodes));
    // A path is never longer than the closed nodes plus the goal.
    cellBuffer_.reserve(size_t(kExpansionLimit + 3));
    cells_.resize(1);  // the outside slot
}

void AStarSearch::Refresh(const AStarManager& grid) {
    const CellSet& walk = grid.mapWalkDic;
    if (walk.version() == builtFrom_) return;
    builtFrom_ = walk.version();
    walkableCount_ = int(walk.size());
    Vec2i lo{0, 0}, hi{-1, -1};
    if (!walk.empty()) {
        lo = hi = *walk.begin();
        for (Vec2i c : walk) {
            lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
            hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
        }
    }
    origin_ = {lo.x - 1, lo.y - 1};
    width_ = hi.x - lo.x + 3;
    height_ = hi.y - lo.y + 3;
    const size_t count = size_t(width_) * size_t(height_);
    walkable_.assign(count, 0);
    cells_.assign(count + 1, CellSlot{});
    stamp_ = 0;
    for (Vec2i c : walk) walkable_[size_t((c.y - origin_.y) * width_ + (c.x - origin_.x))] = 1;
}

int AStarSearch::IndexOf(Vec2i c) const {
    const int x = c.x - origin_.x, y = c.y - origin_.y;
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return kOutside;
    return y * width_ + x;
}

AStarSearch::Neighbours AStarSearch::AdjacentPoints(Vec2i c, int index) const {
    Neighbours n;
    const int x = c.x - origin_.x, y = c.y - origin_.y;
    // Inside the border every neighbour is in the grid; elsewhere each is looked up.
    const bool inner = index != kOutside && x > 0 && y > 0 && x < width_ - 1 && y < height_ - 1;
    auto take = [&](int dx, int dy) {
        const Vec2i cell{c.x + dx, c.y + dy};
        const int at = inner ? index + dy * width_ + dx : IndexOf(cell);
        const bool open = at != kOutside && walkable_[size_t(at)];
        if (open) {
            n.cells[size_t(n.count)] = cell;
            n.slots[size_t(n.count++)] = at;
        }
        return open;
    };
    n.up = take(0, 1);
    n.down = take(0, -1);
    n.left = take(-1, 0);
    n.right = take(1, 0);
    if constexpr (TileMapAStar::IsEightDirection) {
        take(1, 1);
        take(1, -1);
        take(-1, -1);
        take(-1, 1);
    }
    return n;
}

bool AStarSearch::Run(const AStarManager& grid, Vec2i startCell, Vec2i endCell, std::vector<Vec2i>& path) {
    path.clear();
    nodes_.clear();
    heap_.clear();
    expansions_ = 0;
    Refresh(grid);
    if (++stamp_ == 0) {  // wrapped: forget every old stamp
        for (CellSlot& s : cells_) s.stamp = 0;
        stamp_ = 1;
    }

    const int startIndex = IndexOf(startCell);
    AddNode(startCell, startIndex, AStarNode::kNone, 0, 0);
    constexpr float straight = float(TileMapAStar::stepValue);
    constexpr float diagonal = float(TileMapAStar::stepValue) * TileMapAStar::kDiagonalFactor;

    while (expansions_ <= kExpansionLimit && walkableCount_ > 0) {
        const int current = PopOpen();
        if (current == AStarNode::kNone) break;
        const Vec2i at = nodes_[size_t(current)].tilePos;
        const Neighbours around = AdjacentPoints(at, nodes_[size_t(current)].cellIndex);
        ++expansions_;

        for (int i = 0; i < around.count; ++i) {
            const Vec2i n = around.cells[size_t(i)];
            const int slot = around.slots[size_t(i)];
            const int known = NodeAt(slot);
            if (known != AStarNode::kNone && nodes_[size_t(known)].closed) continue;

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
                    Push(open.f, known);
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

int AStarSearch::AddNode(Vec2i cell, int index, int parent, float g, float h) {
    const int node = int(nodes_.size());
    AStarNode& added = nodes_.emplace_back();
    added.tilePos = cell;
    added.cellIndex = index;
    added.parentNode = parent;
    added.g = g;
    added.h = h;
    added.f = g + h;
    // The start may lie outside the grid; its slot is the spare one past the end.
    CellSlot& slot = cells_[index == kOutside ? cells_.size() - 1 : size_t(index)];
    slot = {stamp_, node};
    Push(added.f, node);
    return node;
}

uint64_t AStarSearch::Key(float f, int node) {
    return (uint64_t(std::bit_cast<uint32_t>(f)) << 32) | uint32_t(node);
}

void AStarSearch::Push(float f, int node) {
    heap_.push_back(Key(f, node));
    std::push_heap(heap_.begin(), heap_.end(), std::greater<uint64_t>{});
}

int AStarSearch::PopOpen() {
    while (!heap_.empty()) {
        std::pop_heap(heap_.begin(), heap_.end(), std::greater<uint64_t>{});
        const int node = int(uint32_t(heap_.back()));
        heap_.pop_back();
        if (!nodes_[size_t(node)].closed) {
            nodes_[size_t(node)].closed = true;
            return node;
        }
    }
    return AStarNode::kNone;
}

}  // namespace ff
