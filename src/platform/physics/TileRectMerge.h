#pragma once
/// Greedy merging of solid grid cells into few rectangles, for tilemap colliders: each row is cut
/// into runs of consecutive cells, then a run grows upwards while the row above has the very same
/// run. A walled room thus becomes four boxes. Pure function; the caller owns the vectors.
#include <vector>

#include "platform/core/Math.h"

namespace ff {

/// Rectangles of cells, [min, max) like CellBounds, none longer than `maxSide` cells either way.
void MergeCellsIntoRects(const CellBounds& area, const std::vector<bool>& solid, std::vector<CellBounds>& out,
                         int maxSide = 1 << 30);

/// `solid` holds one flag per cell of `area`, row by row from the bottom: index (y - min.y) *
/// width + (x - min.x). Out-of-size input gives no rectangles.
inline int CellIndex(const CellBounds& area, Vec2i c) {
    return (c.y - area.min.y) * (area.max.x - area.min.x) + (c.x - area.min.x);
}

}  // namespace ff
