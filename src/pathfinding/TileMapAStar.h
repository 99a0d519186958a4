#pragma once
/// The tile A* search over the current room's walkability grid (`AStarManager::Instance`) and
/// the conversions between world positions and grid cells that the whole world uses.
///
/// The search is short-sighted on purpose: it gives up after 101 expansions, so a far goal or
/// one behind a long detour has no path. Diagonal steps are allowed but never cut past a blocked
/// corner. The goal must be walkable; the start need not be.
///
/// Results are the caller's. The forms that fill a vector reuse its storage, so a caller that
/// keeps its vector (an enemy re-planning twice a second) searches without allocating.
#include <optional>
#include <vector>

#include "platform/core/Math.h"

namespace ff {

class TileMapAStar {
public:
    /// Cost of a straight step.
    static constexpr int stepValue = 1;
    /// Diagonal steps are allowed.
    static constexpr bool IsEightDirection = true;
    /// A diagonal step costs stepValue times this (a rounder figure than the square root of two).
    static constexpr float kDiagonalFactor = 1.4f;

    /// The cell holding a world position. A position exactly on a cell's lower or left edge
    /// belongs to the cell below or to the left: x = 3.0 is column 2, x = 3.01 column 3.
    static Vec2i V3ToV3Int(Vec2 position);
    /// The centre of a cell.
    static constexpr Vec2 V3IntToV3(Vec2i cell) { return {cell.x + 0.5f, cell.y + 0.5f}; }

    /// The cells from the start's cell to the end's cell, both included; false (and `path`
    /// empty) when there is no walkability manager, the end cell is not walkable, or no path is
    /// found within the expansion limit. Start and end in one cell have no path.
    static bool FindPath(Vec2 start, Vec2 end, std::vector<Vec2i>& path);
    static std::optional<std::vector<Vec2i>> FindPath(Vec2 start, Vec2 end);

    /// The same path as world positions: cell centres, but starting at `start` itself and ending
    /// at `end` itself. A path has at least two points.
    static bool FindPathFloat(Vec2 start, Vec2 end, std::vector<Vec2>& path);
    static std::optional<std::vector<Vec2>> FindPathFloat(Vec2 start, Vec2 end);

    TileMapAStar() = delete;
};

}  // namespace ff
