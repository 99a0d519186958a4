/*
 * Scans the rows from the lowest y upwards and matches each run of solid cells against the
 * rectangles that reached the row before, in one forward walk over both.
 */
#include "platform/physics/TileRectMerge.h"

namespace ff {

void MergeCellsIntoRects(const CellBounds& area, const std::vector<bool>& solid, std::vector<CellBounds>& out,
                         int maxSide) {
    out.clear();
    if (area.Empty() || maxSide < 1) return;
    const int w = area.max.x - area.min.x, h = area.max.y - area.min.y;
    // Checked before the first read, so no cell index can leave the vector.
    if (solid.size() != size_t(w) * size_t(h)) return;
    // Rectangles still open at the row below, by their run's x range.
    std::vector<size_t> open, next;
    for (int row = 0; row < h; ++row) {
        next.clear();
        size_t o = 0;  // runs and open rectangles are both sorted by x
        for (int x = 0; x < w;) {
            if (!solid[size_t(row) * size_t(w) + size_t(x)]) {
                ++x;
                continue;
            }
            // A run stops at maxSide cells: with maxSide 8, ten solid cells from x 0 give [0, 8)
            // and [8, 10).
            int start = x;
            while (x < w && x - start < maxSide && solid[size_t(row) * size_t(w) + size_t(x)]) ++x;
            int x0 = area.min.x + start, x1 = area.min.x + x;
            while (o < open.size() && out[open[o]].min.x < x0) ++o;
            if (o < open.size() && out[open[o]].min.x == x0 && out[open[o]].max.x == x1 &&
                out[open[o]].max.y - out[open[o]].min.y < maxSide) {
                out[open[o]].max.y = area.min.y + row + 1;  // same run as below: grow
                next.push_back(open[o]);
                ++o;
            } else {
                out.push_back({{x0, area.min.y + row}, {x1, area.min.y + row + 1}});
                next.push_back(out.size() - 1);
            }
        }
        // A rectangle that did not grow in this row drops out here, so nothing above can extend
        // it.
        open.swap(next);
    }
}

}  // namespace ff
