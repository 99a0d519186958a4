#pragma once
/// A re-skin of a rule tile: the base tile's rules decide, then each sprite the base would show
/// is swapped for this tile's replacement (sprites without one stay). Neighbours that hold the
/// override count as the base tile in rule matching. Holds its base tile alive.
#include <map>
#include <memory>
#include <string>

#include "platform/tilemap/RuleTile.h"

namespace ff {

class RuleOverrideTile : public TileBase {
public:
    RuleOverrideTile(std::string name, std::shared_ptr<const RuleTile> base)
        : TileBase(std::move(name)), base_(std::move(base)) {}

    const std::shared_ptr<const RuleTile>& baseTile() const { return base_; }

    /// Base sprite -> replacement. Setup, before the tile is shared.
    std::map<std::string, std::string, std::less<>> sprites;

    TileData GetTileData(Vec2i cell, const Tilemap& map) const override;

private:
    std::shared_ptr<const RuleTile> base_;
};

}  // namespace ff
