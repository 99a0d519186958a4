/*
 * Reads Tiled maps from XML or JSON into a TiledMapDef, with the decoding and checking this takes.
 * Read picks the parser by file extension; both parsers run inside Guarded, which names the map,
 * validates it and turns read errors and standard exceptions into a log entry and a null result.
 * Below that boundary bad input is reported by throwing through Fail, so a caller gets a whole,
 * checked map or nothing.
 */
#include "platform/tilemap/TiledMapReader.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/tilemap/TiledFormat.h"

namespace ff {

namespace tiled_format {

// Does not return. Callers rely on that: LoadTileset, for one, dereferences its text right after
// the check that may end here.
void Fail(std::string message) { throw ReadError{std::move(message)}; }

// An empty file gives an empty string; only a file that cannot be opened gives nullopt.
std::optional<std::string> ReadFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Resolves a reference against the folder of the file that holds it, without touching the disk:
// "../tiles/a.tsx" in "maps/forest/b.tmx" gives "maps/tiles/a.tsx".
std::string Beside(const std::string& file, const std::string& relative) {
    std::filesystem::path p(relative);
    if (p.is_absolute()) return relative;
    return (std::filesystem::path(file).parent_path() / p).lexically_normal().string();
}

// Any run of commas and blanks counts as one separator, so "1,,2" yields two ids. A missing id
// therefore shows up only in the count that AppendCells checks.
std::vector<uint32_t> ParseCsv(std::string_view text, std::string_view where) {
    std::vector<uint32_t> out;
    size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (c == ',' || c == ' ' || c == '\n' || c == '\r' || c == '\t') {
            ++i;
            continue;
        }
        if (c < '0' || c > '9') Fail(std::string(where) + ": CSV data holds '" + std::string(1, c) + "'");
        // Wider than an id and checked after each digit, so a long run of digits fails before the
        // sum can overflow.
        uint64_t v = 0;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            v = v * 10 + uint64_t(text[i] - '0');
            if (v > 0xFFFFFFFFull) Fail(std::string(where) + ": CSV tile id out of range");
            ++i;
        }
        out.push_back(uint32_t(v));
    }
    return out;
}

namespace {

std::vector<uint8_t> Base64Bytes(std::string_view text, std::string_view where) {
    auto value = [](char c) -> int {
        if (c >= 'A' && c <= 'Z') return c - 'A';
        if (c >= 'a' && c <= 'z') return c - 'a' + 26;
        if (c >= '0' && c <= '9') return c - '0' + 52;
        if (c == '+') return 62;
        if (c == '/') return 63;
        return -1;
    };
    std::vector<uint8_t> bytes;
    bytes.reserve(text.size() * 3 / 4);
    uint32_t acc = 0;
    int bits = 0;
    bool padded = false;
    for (char c : text) {
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
        if (c == '=') {
            padded = true;
            continue;
        }
        int v = value(c);
        if (v < 0 || padded) Fail(std::string(where) + ": base64 data is damaged");
        // Each character adds 6 bits, and a byte is taken off the top once 8 are waiting. For
        // "TWFu", T (19) and W (22) give 19 * 64 + 22 = 1238 in 12 bits; 1238 >> 4 = 77 is the
        // first byte and 4 bits wait for the next. Older bits left in acc are cut off by the cast
        // to uint8_t.
        acc = (acc << 6) | uint32_t(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes.push_back(uint8_t(acc >> bits));
        }
    }
    return bytes;
}

}  // namespace

std::vector<uint32_t> ParseBase64(std::string_view text, std::string_view compression, size_t expectedIds,
                                  std::string_view where) {
    std::vector<uint8_t> bytes = Base64Bytes(text, where);
    if (!compression.empty()) bytes = Decompress(bytes, compression, expectedIds * 4, where);
    if (bytes.size() % 4 != 0) Fail(std::string(where) + ": base64 data is not a whole number of tile ids");
    std::vector<uint32_t> out(bytes.size() / 4);
    // Ids are stored low byte first on every platform: bytes 01 00 00 80 make 0x80000001, tile 1
    // flipped horizontally.
    for (size_t k = 0; k < out.size(); ++k)
        out[k] = uint32_t(bytes[4 * k]) | uint32_t(bytes[4 * k + 1]) << 8 | uint32_t(bytes[4 * k + 2]) << 16 |
                 uint32_t(bytes[4 * k + 3]) << 24;
    return out;
}

// Takes 64-bit values so that a caller can check numbers before narrowing them to int.
void CheckBlock(int64_t x0, int64_t row0, int64_t width, int64_t height, std::string_view where) {
    if (width < 0 || height < 0 || width > kMaxRoomTiles || height > kMaxRoomTiles)
        Fail(std::string(where) + ": a block of " + std::to_string(width) + " x " + std::to_string(height) +
             " tiles; a room holds at most " + std::to_string(kMaxRoomTiles) + " x " + std::to_string(kMaxRoomTiles));
    if (x0 < -kMaxChunkOffset || x0 > kMaxChunkOffset || row0 < -kMaxChunkOffset || row0 > kMaxChunkOffset)
        Fail(std::string(where) + ": a block at (" + std::to_string(x0) + ", " + std::to_string(row0) +
             ") lies farther out than " + std::to_string(kMaxChunkOffset) + " tiles");
}

void AppendCells(std::vector<TiledCell>& out, const std::vector<uint32_t>& gids, int x0, int row0, int width,
                 int height, std::string_view where) {
    // Must come before the product below, where a negative width or height would wrap to a huge
    // size_t.
    CheckBlock(x0, row0, width, height, where);
    if (gids.size() != size_t(width) * size_t(height))
        Fail(std::string(where) + ": expected " + std::to_string(int64_t(width) * height) + " tile ids, found " +
             std::to_string(gids.size()));
    // Cells run row by row: in a block 4 wide at column -16, row 0, index 6 lands at column -14,
    // row 1. A width of 0 passes the count check only with no ids, so the division is never
    // reached.
    for (size_t i = 0; i < gids.size(); ++i)
        if (gids[i] != 0) out.push_back({x0 + int(i % size_t(width)), row0 + int(i / size_t(width)), gids[i]});
}

TiledTileset LoadTileset(const std::string& file, uint32_t firstGid) {
    auto text = ReadFile(file);
    if (!text) Fail("tileset " + file + ": file not found");
    std::string ext = std::filesystem::path(file).extension().string();
    TiledTileset ts;
    // Failures inside are thrown again with the tileset's file name in front, JSON errors
    // included, so the map's log entry tells which file is at fault.
    try {
        if (ext == ".tsx") ts = ReadTsx(file, *text);
        else if (ext == ".tsj" || ext == ".json") ts = ReadTsj(file, *text);
        else Fail("unknown tileset format \"" + ext + "\" (expected .tsx, .tsj or .json)");
    } catch (const ReadError& e) {
        Fail("tileset " + file + ": " + e.message);
    } catch (const nlohmann::json::exception& e) {
        Fail("tileset " + file + ": " + e.what());
    }
    // Set after parsing because the number belongs to the map's reference to the tileset; one
    // tileset can start at different ids in different maps.
    ts.firstGid = firstGid;
    ts.source = file;
    return ts;
}

namespace {

void CheckGid(const TiledMapDef& map, uint32_t raw, const std::string& where) {
    uint32_t gid = raw & tiled_gid::kIdMask;
    const TiledTileset* ts = map.TilesetOf(gid);
    if (!ts) Fail(where + ": tile id " + std::to_string(gid) + " belongs to no tileset");
    int id = int(gid - ts->firstGid);
    // A collection of images can have gaps in its ids, so the tile must be listed. A single image
    // needs only the upper bound: with firstGid 1 and 64 tiles, gid 64 is tile 63 and passes,
    // while 65 fails unless a later tileset takes it. A tile count of 0 or less leaves the bound
    // unchecked.
    bool known = ts->image.empty() ? ts->tiles.count(id) > 0 : (ts->tileCount <= 0 || id < ts->tileCount);
    if (!known)
        Fail(where + ": tile id " + std::to_string(gid) + " is past the end of tileset \"" + ts->name + "\"");
}

struct Extent {
    // Starts inside out, so the first cell sets both ends of each range.
    int64_t minX = INT64_MAX, minRow = INT64_MAX, maxX = INT64_MIN, maxRow = INT64_MIN;
};

// The same extent goes through all layers and nested groups, so the limit holds for the map as a
// whole. The span counts both ends: a difference of kMaxRoomTiles - 1 is exactly kMaxRoomTiles
// cells and still passes.
void ValidateLayers(const TiledMapDef& map, const std::vector<TiledLayerDef>& layers, Extent& extent) {
    for (const TiledLayerDef& l : layers) {
        std::string where = "layer \"" + l.name + "\"";
        for (const TiledCell& c : l.cells) {
            CheckGid(map, c.gid, where);
            extent.minX = std::min<int64_t>(extent.minX, c.x);
            extent.maxX = std::max<int64_t>(extent.maxX, c.x);
            extent.minRow = std::min<int64_t>(extent.minRow, c.row);
            extent.maxRow = std::max<int64_t>(extent.maxRow, c.row);
            // Far-apart chunks would make the room's tilemap walk the whole box between them.
            if (extent.maxX - extent.minX >= kMaxRoomTiles || extent.maxRow - extent.minRow >= kMaxRoomTiles)
                Fail(where + ": the tiles of the map span more than " + std::to_string(kMaxRoomTiles) + " x " +
                     std::to_string(kMaxRoomTiles) + " cells (from column " + std::to_string(extent.minX) + ", row " +
                     std::to_string(extent.minRow) + " to column " + std::to_string(extent.maxX) + ", row " +
                     std::to_string(extent.maxRow) + ")");
        }
        for (const TiledObjectDef& o : l.objects)
            if (o.gid) CheckGid(map, o.gid, where + ", object " + std::to_string(o.id));
        ValidateLayers(map, l.layers, extent);
    }
}

}  // namespace

void CheckHeader(const TiledMapDef& map) {
    // TiledMapBuilder divides by the tile size, so zero must not get through.
    if (map.tileWidth <= 0 || map.tileHeight <= 0) Fail("the map's tile size must be positive");
    if (map.tileWidth > kMaxTilePixels || map.tileHeight > kMaxTilePixels)
        Fail("the map's tiles are " + std::to_string(map.tileWidth) + " x " + std::to_string(map.tileHeight) +
             " pixels; at most " + std::to_string(kMaxTilePixels) + " each way");
    // An infinite map may give its size as 0, since its cells come in blocks with their own
    // positions.
    if (!map.infinite && (map.width <= 0 || map.height <= 0)) Fail("the map's width and height must be positive");
    if (map.width < 0 || map.height < 0 || map.width > kMaxRoomTiles || map.height > kMaxRoomTiles)
        Fail("the map is " + std::to_string(map.width) + " x " + std::to_string(map.height) +
             " tiles; a room holds at most " + std::to_string(kMaxRoomTiles) + " x " + std::to_string(kMaxRoomTiles));
}

void Validate(TiledMapDef& map) {
    CheckHeader(map);
    // Sorting comes before the layer checks because TilesetOf needs ascending firstGid.
    std::stable_sort(map.tilesets.begin(), map.tilesets.end(),
                     [](const TiledTileset& a, const TiledTileset& b) { return a.firstGid < b.firstGid; });
    for (const TiledTileset& ts : map.tilesets)
        if (ts.firstGid == 0) Fail("tileset \"" + ts.name + "\" has firstgid 0");
    Extent extent;
    ValidateLayers(map, map.layers, extent);
}

}  // namespace tiled_format

// Takes the last tileset that starts at or below gid: with starts 1 and 65, gid 70 belongs to the
// second. Only the start is compared, so an id past the end of a tileset still finds it; CheckGid
// tests the end.
const TiledTileset* TiledMapDef::TilesetOf(uint32_t gid) const {
    gid &= tiled_gid::kIdMask;
    const TiledTileset* found = nullptr;
    for (const TiledTileset& ts : tilesets)
        if (ts.firstGid <= gid) found = &ts;
    return gid == 0 ? nullptr : found;
}

namespace {

// The name and file are set before validation, and a map that fails is destroyed with the
// exception, so no half-read map gets out.
template <class Fn>
std::unique_ptr<TiledMapDef> Guarded(const std::string& file, Fn&& read) {
    try {
        auto map = read();
        map->file = file;
        map->name = std::filesystem::path(file).stem().string();
        tiled_format::Validate(*map);
        return map;
    } catch (const tiled_format::ReadError& e) {
        Log::Error("Tiled map " + file + ": " + e.message);
    } catch (const nlohmann::json::exception& e) {
        Log::Error("Tiled map " + file + ": " + e.what());
    } catch (const std::exception& e) {
        Log::Error("Tiled map " + file + ": " + e.what());
    }
    return nullptr;
}

}  // namespace

std::unique_ptr<TiledMapDef> TiledMapReader::Read(const std::string& file) {
    std::string ext = std::filesystem::path(file).extension().string();
    // The comparison is case-sensitive, so ".TMX" is refused before the file is opened.
    if (ext != ".tmx" && ext != ".tmj" && ext != ".json") {
        Log::Error("Tiled map " + file + ": unknown map format \"" + ext + "\" (expected .tmx, .tmj or .json)");
        return nullptr;
    }
    auto text = tiled_format::ReadFile(file);
    if (!text) {
        Log::Error("Tiled map " + file + ": file not found");
        return nullptr;
    }
    return ext == ".tmx" ? ReadTmx(file, *text) : ReadTmj(file, *text);
}

std::unique_ptr<TiledMapDef> TiledMapReader::ReadTmx(const std::string& file, const std::string& text) {
    return Guarded(file, [&] { return tiled_format::ParseTmx(file, text); });
}

std::unique_ptr<TiledMapDef> TiledMapReader::ReadTmj(const std::string& file, const std::string& text) {
    return Guarded(file, [&] { return tiled_format::ParseTmj(file, text); });
}

}  // namespace ff
