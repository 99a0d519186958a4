#pragma once
/// One room cell of a level: where its pixel sits in the level-map picture, what kind of room it
/// is, which neighbours it has, and what became of its room. Made only by `WorldManager` when it
/// scans a level's picture; the world manager's list owns the cells (shared, so a cell another
/// component still names outlives the level without dangling). The built room itself is an
/// entity under the room builder; the cell only names it.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Entity.h"
#include "platform/core/Math.h"
#include "world/ExitDirection.h"
#include "world/LevelMapPicture.h"
#include "world/RoomTemplateType.h"

namespace ff {

class MapRoomPoint {
public:
    /// Draws the seed from the shared random source, reads the kind from `color` (an unknown
    /// colour is logged, naming the picture, and reads as Spawn) and finds the neighbours.
    MapRoomPoint(int x, int y, std::shared_ptr<const LevelMapPicture> texture, Color color);

    int x = 0, y = 0;
    std::shared_ptr<const LevelMapPicture> texture;
    Color color;
    RoomTemplateType roomTemplateType = RoomTemplateType::Spawn;
    /// Sides without a neighbour, in the order Up, Right, Down, Left.
    std::vector<ExitDirection> sealDirection;
    /// Steps to the neighbours that exist, in the order up, right, down, left.
    std::vector<Vec2i> canGoTo;
    bool cleared = false;
    int seed = 0;
    int roomIndex = -1;
    Ref<Entity> roomGrid;

    Vec2i cell() const { return {x, y}; }

    /// The kind a pixel colour stands for; false for a colour that stands for none.
    static bool KindOfColor(Color c, RoomTemplateType& kind);
    /// Colour equality with the engine's tiny tolerance over the four channels.
    static bool SameColor(Color a, Color b);
    /// "RGBA(1.000, 0.000, 0.000, 1.000)".
    static std::string ColorText(Color c);
};

}  // namespace ff
