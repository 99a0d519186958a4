/*
 * Asks the base tile for its data and swaps only the sprite; without a base the data is default.
 */
#include "platform/tilemap/RuleOverrideTile.h"

namespace ff {

TileData RuleOverrideTile::GetTileData(Vec2i cell, const Tilemap& map) const {
    if (!base_) return {};
    TileData d = base_->GetTileData(cell, map);
    if (auto it = sprites.find(d.sprite); it != sprites.end()) d.sprite = it->second;
    return d;
}

}  // namespace ff
