#pragma once
/// One cell reached by a tile A* search. Nodes live in the search's pool (`AStarSearch`) and
/// point at their parent by index into that pool, so a search reuses them without allocating.
#include "platform/core/Math.h"

namespace ff {

struct AStarNode {
    static constexpr int kNone = -1;

    Vec2i tilePos;
    /// The cell's place in the search's dense grid (-1 outside it).
    int cellIndex = -1;
    /// Pool index of the node this cell was best reached from; kNone for the start node.
    int parentNode = kNone;
    float f = 0;  // g + h
    float g = 0;  // cost from the start cell
    float h = 0;  // estimate to the goal cell
    /// Expanded (taken from the open list).
    bool closed = false;
};

}  // namespace ff
