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
/// Uncompressed base64 of little-endian 32-bit ids.
std::vector<uint32_t> ParseBase64(std::string_view text, std::string_view where);
/// Keeps the non-empty ids of a width x height block whose top-left tile is (x0, row0).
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

/// Checks every cell's and tile object's id against the tilesets and sorts them.
void Validate(TiledMapDef& map);

}  // namespace ff::tiled_format
