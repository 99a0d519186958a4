#pragma once
/// Reads Tiled maps: .tmx (XML) and .tmj / .json (JSON), orthogonal, with tile layer data as CSV,
/// base64 (uncompressed or zlib, gzip or zstd) or (TMX) <tile> elements, finite or infinite
/// (chunked), tilesets embedded or external (.tsx / .tsj, relative to the map's folder). Anything
/// it cannot read (a file that does not parse, an unknown encoding or compression, a missing
/// tileset, a tile id no tileset holds, a layer whose data does not fill it exactly, a map, tile
/// or chunk spread larger than a room can be, nesting past the caps of TiledFormat.h) is logged
/// as an error naming the file and the fault, and the result is null.
#include <memory>
#include <string>

#include "platform/tilemap/TiledMapDef.h"

namespace ff {

class TiledMapReader {
public:
    /// By the file's extension: .tmx is XML, .tmj and .json are JSON.
    static std::unique_ptr<TiledMapDef> Read(const std::string& file);
    /// From text already read; `file` names the map in messages and anchors external tilesets.
    static std::unique_ptr<TiledMapDef> ReadTmx(const std::string& file, const std::string& text);
    static std::unique_ptr<TiledMapDef> ReadTmj(const std::string& file, const std::string& text);
};

}  // namespace ff
