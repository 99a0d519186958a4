#pragma once
/// What a level-map picture must be for the game to play it, checked without touching the
/// random source (so checking a picture never changes the rooms a seed gives). Used by
/// `WorldManager` before it enters a level, and by the content check for every picture shipped.
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "world/LevelMapPicture.h"

namespace ff {

class LevelMapRules {
public:
    static constexpr int kMinRooms = 8;
    static constexpr int kMaxRooms = 14;
    /// On levels 1 to 3 the nearest portal must lie at least this deep (the boss music starts at it).
    static constexpr int kDeepestIndexWanted = 8;

    /// Faults that make a picture unplayable on `level`: no spawn cell; on levels 2 to 4 a spawn
    /// cell without a neighbour. Each is one line naming the picture.
    static std::vector<std::string> Blocking(const LevelMapPicture& picture, int level);
    /// Every rule the picture breaks for `level`, blocking ones included: colours, one spawn
    /// cell, a spawn cell with exactly one neighbour on levels 2 to 4, only the spawn cell and
    /// portal cells beside it on level 4, the room count and the depth of the portal on levels 1
    /// to 3, a reachable portal cell, and no cell that cannot be built on the level.
    static std::vector<std::string> Check(const LevelMapPicture& picture, int level);

    /// The cell the level scan makes the spawn cell: the last red one in scan order (x, then y).
    static bool FindSpawn(const LevelMapPicture& picture, Vec2i& spawn);
};

}  // namespace ff
