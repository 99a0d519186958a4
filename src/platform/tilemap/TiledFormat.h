#pragma once
/// Internals shared by the TMX and TMJ readers: the error they throw (caught by TiledMapReader
/// and logged), layer data decoding and the external tileset loader.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/tilemap/TiledMapDef.h"

namespace ff::tiled_format {

/// Bounds no real room comes near; a file past them is refused rather than built.
constexpr int kMaxRoomTiles = 1024;        // a room's extent in tiles, each way (all layers together)
constexpr int kMaxTilePixels = 4096;       // a tile's width or height in pixels
constexpr int kMaxChunkOffset = 1 << 24;   // where an infinite map's chunk may start, each way
constexpr int kMaxLayerDepth = 32;         // group layers inside group layers
constexpr int kMaxPropertyDepth = 16;      // class properties inside class properties
constexpr double kMaxNumber = 1e9;         // an object's position, size, an offset (pixels)

/// Thrown inside a reader; `message` says what is wrong (the reader adds the file).
struct ReadError {
    std::string message;
};
[[noreturn]] void Fail(std::string message);

/// The file's whole text, or nothing.
std::optional<std::string> ReadFile(const std::string& file);
/// `relative` next to `file`.
std::string Beside(const std::string& file, const std::string& relative);

std::vector<uint32_t> ParseCsv(std::string_view text, std::string_view where);
/// Base64 of little-endian 32-bit ids, uncompressed (`compression` empty) or compressed with
/// "zlib", "gzip" or "zstd". Exactly `expectedIds` ids must come out; decompression stops as soon
/// as the data would be longer, so a small layer cannot inflate into gigabytes.
std::vector<uint32_t> ParseBase64(std::string_view text, std::string_view compression, size_t expectedIds,
                                  std::string_view where);
/// The bytes of `packed` decompressed with `compression`; more than `limit` bytes is refused.
std::vector<uint8_t> Decompress(const std::vector<uint8_t>& packed, std::string_view compression, size_t limit,
                                std::string_view where);
/// Refuses a block (a layer or a chunk) whose size or place no room can have.
void CheckBlock(int64_t x0, int64_t row0, int64_t width, int64_t height, std::string_view where);
/// Keeps the non-empty ids of a width x height block whose top-left tile is (x0, row0); the
/// block must have passed CheckBlock.
void AppendCells(std::vector<TiledCell>& out, const std::vector<uint32_t>& gids, int x0, int row0, int width,
                 int height, std::string_view where);

/// An external tileset (.tsx XML, .tsj / .json JSON) with `firstGid`.
TiledTileset LoadTileset(const std::string& file, uint32_t firstGid);
TiledTileset ReadTsx(const std::string& file, const std::string& text);
TiledTileset ReadTsj(const std::string& file, const std::string& text);

/// The map's definition; throw ReadError (or a JSON exception) on a fault. Called through
/// TiledMapReader, which names the file and validates the result.
std::unique_ptr<TiledMapDef> ParseTmx(const std::string& file, const std::string& text);
std::unique_ptr<TiledMapDef> ParseTmj(const std::string& file, const std::string& text);

/// Refuses a map whose size or tile size no room can have (before its layers are read).
void CheckHeader(const TiledMapDef& map);
/// Checks the header again, the room's extent over all layers and every cell's and tile object's
/// id against the tilesets, and sorts the tilesets.
void Validate(TiledMapDef& map);

}  // namespace ff::tiled_format
