/*
 * Builds one room cell from its pixel: the colour gives the kind, and the four pixels around it
 * sort each side into either canGoTo or sealDirection. The static colour helpers need no cell, so
 * a picture can be checked without making one.
 */
#include "world/MapRoomPoint.h"

#include <cstdio>

#include "platform/core/Log.h"
#include "platform/core/Random.h"

namespace ff {

bool MapRoomPoint::SameColor(Color a, Color b) {
    float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    // Compares the squared distance, so the tolerance is about 0.00001 in colour space. One 8-bit
    // step, about 0.0039, squares to about 0.000015 and already fails: 254 red is not spawn red.
    return dr * dr + dg * dg + db * db + da * da < 9.99999944e-11f;
}

bool MapRoomPoint::KindOfColor(Color c, RoomTemplateType& kind) {
    if (SameColor(c, Color::Black())) kind = RoomTemplateType::Normal;
    else if (SameColor(c, {1, 0, 0, 1})) kind = RoomTemplateType::Spawn;
    else if (SameColor(c, {0, 0, 1, 1})) kind = RoomTemplateType::Portal;
    else return false;
    return true;
}

std::string MapRoomPoint::ColorText(Color c) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "RGBA(%.3f, %.3f, %.3f, %.3f)", c.r, c.g, c.b, c.a);
    return buf;
}

MapRoomPoint::MapRoomPoint(int x_, int y_, std::shared_ptr<const LevelMapPicture> texture_, Color color_)
    : x(x_), y(y_), texture(std::move(texture_)), color(color_) {
    roomIndex = -1;
    // Each cell made takes one draw, whatever its colour, so making more cells or changing their
    // order shifts what later draws give.
    seed = Random::Range(0, 100000);

    if (!KindOfColor(color, roomTemplateType)) {
        roomTemplateType = RoomTemplateType::Spawn;
        Log::Error("level map " + (texture ? texture->name() : std::string("?")) + ": pixel (" + std::to_string(x) +
                   ", " + std::to_string(y) + ") has the colour " + ColorText(color) +
                   ", which is no room kind; the cell counts as a spawn room");
    }
    // Without a picture both direction lists stay empty.
    if (!texture) return;

    // Up and right are sealed at the far edge; down and left at row and column 0.
    if (y + 1 == texture->height() || !texture->HoldsRoom(x, y + 1)) sealDirection.push_back(ExitDirection::Up);
    else canGoTo.push_back({0, 1});
    if (x + 1 == texture->width() || !texture->HoldsRoom(x + 1, y)) sealDirection.push_back(ExitDirection::Right);
    else canGoTo.push_back({1, 0});
    if (y != 0 && texture->HoldsRoom(x, y - 1)) canGoTo.push_back({0, -1});
    else sealDirection.push_back(ExitDirection::Down);
    if (x != 0 && texture->HoldsRoom(x - 1, y)) canGoTo.push_back({-1, 0});
    else sealDirection.push_back(ExitDirection::Left);
}

}  // namespace ff
