#pragma once
/// A Tiled map as read from its file (.tmx XML or .tmj JSON), in Tiled's own terms: pixels, y down,
/// global tile ids with flip bits. `TiledMapReader` makes it, `TiledMapBuilder` turns it into
/// entities; the `TiledMaps` service caches one per file. A plain definition, never edited once read.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/tilemap/TiledProperties.h"

namespace ff {

/// Flip bits of a global tile id; the rest is the id.
namespace tiled_gid {
constexpr uint32_t kFlipHorizontal = 0x80000000u;
constexpr uint32_t kFlipVertical = 0x40000000u;
constexpr uint32_t kFlipDiagonal = 0x20000000u;
constexpr uint32_t kRotateHex120 = 0x10000000u;  // hexagonal maps only; masked off
constexpr uint32_t kIdMask = 0x0FFFFFFFu;
}  // namespace tiled_gid

struct TiledTilesetTile {
    int id = 0;
    std::string type;  // Tiled's "type" or, from 1.9 on, "class"
    TiledProperties properties;
    bool operator==(const TiledTilesetTile&) const = default;
};

struct TiledTileset {
    uint32_t firstGid = 1;
    std::string name;
    std::string source;  // the external tileset file, empty when embedded
    int tileWidth = 0, tileHeight = 0;
    int tileCount = 0, columns = 0;
    std::string image;  // empty for a collection of images
    TiledProperties properties;
    std::map<int, TiledTilesetTile> tiles;  // only tiles with data of their own
    bool operator==(const TiledTileset&) const = default;
};

enum class TiledShape { Rectangle, Ellipse, Point, Polygon, Polyline, Text, Tile };

struct TiledObjectDef {
    int id = 0;
    std::string name;
    std::string type;
    float x = 0, y = 0, width = 0, height = 0;  // pixels, y down
    float rotation = 0;                         // degrees, clockwise
    uint32_t gid = 0;                           // tile objects, with flip bits
    bool visible = true;
    TiledShape shape = TiledShape::Rectangle;
    std::vector<Vec2> points;  // polygon / polyline, pixels relative to (x, y)
    TiledProperties properties;
    bool operator==(const TiledObjectDef&) const = default;
};

struct TiledCell {
    int x = 0, row = 0;  // Tiled's column and row (row 0 at the top)
    uint32_t gid = 0;    // never 0 here: empty cells are not kept
    bool operator==(const TiledCell&) const = default;
};

enum class TiledLayerKind { Tiles, Objects, Group, Image };

struct TiledLayerDef {
    TiledLayerKind kind = TiledLayerKind::Tiles;
    int id = 0;
    std::string name;
    std::string type;  // the layer's class
    bool visible = true;
    float opacity = 1;
    Color tint = Color::White();
    Vec2 offset;  // pixels, y down
    TiledProperties properties;
    std::vector<TiledCell> cells;          // Tiles
    std::vector<TiledObjectDef> objects;   // Objects
    std::vector<TiledLayerDef> layers;     // Group
    bool operator==(const TiledLayerDef&) const = default;
};

struct TiledMapDef {
    std::string file;  // as opened, for messages
    std::string name;  // the file's base name
    int width = 0, height = 0;  // in tiles
    int tileWidth = 0, tileHeight = 0;  // pixels of one tile: one world unit
    bool infinite = false;
    TiledProperties properties;
    std::vector<TiledTileset> tilesets;  // by firstGid, ascending
    std::vector<TiledLayerDef> layers;

    /// The tileset holding `gid` (flip bits masked), or null.
    const TiledTileset* TilesetOf(uint32_t gid) const;
};

}  // namespace ff
