/*
 * Finds a path by A* over a dense copy of the room's walkable cells. Run refreshes that copy if
 * the set changed and takes a new stamp, so slots of earlier searches stop counting. It then keeps
 * expanding the open node of lowest f, until the goal turns up as a neighbour, the open list runs
 * dry or the expansion limit is passed.
 */
#include "pathfinding/AStarSearch.h"

#include <algorithm>
#include <cstdlib>

#include "pathfinding/AStarManager.h"
#include "pathfinding/TileMapAStar.h"

namespace ff {

AStarSearch::AStarSearch() {
    nodes_.resize(size_t(kMaxNodes));
    heap_.resize(size_t(kMaxNodes));
    // A path is never longer than the closed nodes plus the goal.
    cellBuffer_.reserve(size_t(kExpansionLimit + 3));
    cells_.resize(1);  // the outside slot
}

void AStarSearch::Refresh(const AStarManager& grid) {
    const CellSet& walk = grid.mapWalkDic;
    if (walk.version() == builtFrom_) return;
    builtFrom_ = walk.version();
    walkableCount_ = int(walk.size());
    // With no walkable cell these corners give a 2 by 2 grid of unwalkable cells, so the sizes
    // below stay positive.
    Vec2i lo{0, 0}, hi{-1, -1};
    if (!walk.empty()) {
        lo = hi = *walk.begin();
        for (Vec2i c : walk) {
            lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
            hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
        }
    }
    // One border cell on each side: walkable cells from (2, 3) to (5, 4) give origin (1, 2), width
    // 6 and height 4, and cell (2, 3) gets index 1 * 6 + 1 = 7.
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
    // Both axes are tested, as an x past the row's end would otherwise give the index of a cell in
    // the next row.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return kOutside;
    return y * width_ + x;
}

namespace {
// The neighbours in the order they are taken: up, down, left, right, then upper right, lower
// right, lower left, upper left.
constexpr int kSteps = TileMapAStar::IsEightDirection ? 8 : 4;
// kBeside and the d >= 4 test in Run rely on this order: direction 4, (1, 1), needs directions 0
// (up) and 3 (right) open.
constexpr Vec2i kStep[8] = {{0, 1}, {0, -1}, {-1, 0}, {1, 0}, {1, 1}, {1, -1}, {-1, -1}, {-1, 1}};
// The two orthogonal steps beside each diagonal one (no cutting past a corner).
constexpr int kBeside[8][2] = {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 3}, {1, 3}, {1, 2}, {0, 2}};
}  // namespace

void AStarSearch::Adjacent(Vec2i c, int index, int (&cells)[8], bool (&open)[8]) const {
    const int x = c.x - origin_.x, y = c.y - origin_.y;
    // Inside the border every neighbour is in the grid; elsewhere each is looked up.
    const bool inner = index != kOutside && x > 0 && y > 0 && x < width_ - 1 && y < height_ - 1;
    for (int d = 0; d < kSteps; ++d) {
        const int at = inner ? index + kStep[d].y * width_ + kStep[d].x : IndexOf({c.x + kStep[d].x, c.y + kStep[d].y});
        cells[d] = at;
        open[d] = at != kOutside && walkable_[size_t(at)];
    }
}

bool AStarSearch::Run(const AStarManager& grid, Vec2i startCell, Vec2i endCell, std::vector<Vec2i>& path) {
    path.clear();
    nodeCount_ = 0;
    heapSize_ = 0;
    expansions_ = 0;
    // Must come before the stamp and IndexOf below: a rebuild sets stamp_ back to 0 and can move
    // the origin.
    Refresh(grid);
    if (++stamp_ == 0) {  // wrapped: forget every old stamp
        for (CellSlot& s : cells_) s.stamp = 0;
        stamp_ = 1;
    }

    AddNode(startCell, IndexOf(startCell), AStarNode::kNone, 0, 0);
    constexpr float straight = float(TileMapAStar::stepValue);
    constexpr float diagonal = float(TileMapAStar::stepValue) * TileMapAStar::kDiagonalFactor;

    while (expansions_ <= kExpansionLimit && walkableCount_ > 0) {
        const int current = PopOpen();
        if (current == AStarNode::kNone) break;
        const Vec2i at = nodes_[size_t(current)].tilePos;
        const float g = nodes_[size_t(current)].g;
        int cells[8];
        bool open[8];
        Adjacent(at, nodes_[size_t(current)].cellIndex, cells, open);
        ++expansions_;

        for (int d = 0; d < kSteps; ++d) {
            if (!open[d]) continue;
            const int slot = cells[d];
            const CellSlot& seen = cells_[size_t(slot)];
            const bool met = seen.stamp == stamp_;
            // A closed cell is final. The start is closed first, so a run whose start is also the
            // goal returns false.
            if (met && seen.closed) continue;
            const int known = met ? seen.node : AStarNode::kNone;
            const bool isDiagonal = d >= 4;
            if (isDiagonal && !(open[kBeside[d][0]] && open[kBeside[d][1]])) continue;
            const float newG = g + (isDiagonal ? diagonal : straight);

            if (known != AStarNode::kNone) {
                AStarNode& node = nodes_[size_t(known)];
                // On equal cost the earlier parent stays. h depends on the cell alone, so it is
                // kept.
                if (newG < node.g) {
                    node.g = newG;
                    node.f = newG + node.h;
                    node.parentNode = current;
                    Push(node.f, known);
                }
                continue;
            }
            const Vec2i n{at.x + kStep[d].x, at.y + kStep[d].y};
            if (n == endCell) {
                // The goal gets no node, so parents are followed from the cell before it and the
                // goal is added last.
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

int AStarSearch::PopOpen() {
    while (heapSize_ > 0) {
        // The cast keeps the key's low 32 bits, the node number. A node pushed at f 9 and again at
        // f 8 is closed by the 8, and the 9 is dropped here.
        const int node = int(uint32_t(PopMin()));
        AStarNode& n = nodes_[size_t(node)];
        if (!n.closed) {
            n.closed = true;
            cells_[SlotIndex(n.cellIndex)].closed = true;
            return node;
        }
    }
    return AStarNode::kNone;
}

}  // namespace ff
