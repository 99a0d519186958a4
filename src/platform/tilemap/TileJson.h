#pragma once
/// Readers of the small values in tile asset JSON, shared by the tile kinds' loaders. Each sets
/// `error` to what is wrong (the caller adds the file) and returns false.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/tilemap/TileBase.h"

namespace ff::tile_json {

using Json = nlohmann::ordered_json;

inline bool Fail(std::string& error, std::string message) {
    error = std::move(message);
    return false;
}

/// "None" or "Grid".
bool ReadCollider(const Json& j, TileColliderType& out, std::string& error);
/// "#RRGGBB", "#RRGGBBAA" or [r, g, b(, a)] with components 0..1.
bool ReadColor(const Json& j, Color& out, std::string& error);
/// A colour text as Tiled writes it: "#AARRGGBB" or "#RRGGBB".
bool ReadTiledColor(std::string_view text, Color& out);
/// The sprite (under `spriteKey`), "color" and "collider" of a tile, each optional.
bool ReadTileData(const Json& j, std::string_view spriteKey, TileData& out, std::string& error);

}  // namespace ff::tile_json
