/*
 * Turns world positions into cells, runs the search on the buffers of the current AStarManager,
 * and turns the cells back into world points when asked. Without a manager each search fails with
 * an empty path.
 */
#include "pathfinding/TileMapAStar.h"

#include <cmath>

#include "pathfinding/AStarManager.h"

namespace ff {

// ceil(x) - 1 rather than ceil(x - 1): equal in exact arithmetic, but the subtraction would
// round a tiny positive x to -1 and put it in the wrong cell.
Vec2i TileMapAStar::V3ToV3Int(Vec2 p) {
    // A cell n covers n < x <= n + 1: 2.5 gives 2, but 2.0 gives 1.
    return {int(std::ceil(p.x)) - 1, int(std::ceil(p.y)) - 1};
}

bool TileMapAStar::FindPath(Vec2 start, Vec2 end, std::vector<Vec2i>& path) {
    path.clear();
    AStarManager* grid = AStarManager::Instance.get();
    if (!grid) return false;
    const Vec2i endCell = V3ToV3Int(end);
    // An unwalkable goal is turned down before any search; the start is not checked.
    if (!grid->CanWalk(endCell)) return false;
    return grid->search().Run(*grid, V3ToV3Int(start), endCell, path);
}

std::optional<std::vector<Vec2i>> TileMapAStar::FindPath(Vec2 start, Vec2 end) {
    std::vector<Vec2i> path;
    if (!FindPath(start, end, path)) return std::nullopt;
    return path;
}

bool TileMapAStar::FindPathFloat(Vec2 start, Vec2 end, std::vector<Vec2>& path) {
    path.clear();
    AStarManager* grid = AStarManager::Instance.get();
    if (!grid) return false;
    std::vector<Vec2i>& cells = grid->search().cellBuffer();
    if (!FindPath(start, end, cells)) return false;
    for (Vec2i c : cells) path.push_back(V3IntToV3(c));
    // A found path holds at least the start and goal cells, so both ends exist and can take the
    // exact positions.
    path.front() = start;
    path.back() = end;
    return true;
}

std::optional<std::vector<Vec2>> TileMapAStar::FindPathFloat(Vec2 start, Vec2 end) {
    std::vector<Vec2> path;
    if (!FindPathFloat(start, end, path)) return std::nullopt;
    return path;
}

}  // namespace ff
