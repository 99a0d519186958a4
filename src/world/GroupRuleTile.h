#pragma once
/// A rule tile whose "this tile" means "a tile of my group": a neighbour counts as this tile when
/// it is a GroupRuleTile of the same `groupName` (an override of one counts as the tile it
/// re-skins), so tiles of different designs but one group join up seamlessly. Immutable once
/// shared, like every tile.
///
/// Tile asset: { "type": "GroupRuleTile", "groupName": "Walls", ...the RuleTile keys... }.
#include <string>

#include "platform/tilemap/RuleTile.h"

namespace ff {

class TileAssets;

class GroupRuleTile : public RuleTile {
public:
    explicit GroupRuleTile(std::string name) : RuleTile(std::move(name)) {}

    std::string groupName;

    bool RuleMatch(int neighbour, const TileBase* other) const override;

    /// Lets TileAssets read tile assets of type "GroupRuleTile".
    static void RegisterKind(TileAssets& assets);
};

}  // namespace ff
