/*
 * Decides whether a neighbouring tile joins up with this one by comparing group names, and builds
 * such tiles from JSON. The match looks through an override tile first, and leaves neighbour codes
 * other than kThis and kNotThis to RuleTile.
 */
#include "world/GroupRuleTile.h"

#include "platform/tilemap/RuleOverrideTile.h"
#include "platform/tilemap/TileAssets.h"

namespace ff {

bool GroupRuleTile::RuleMatch(int neighbour, const TileBase* other) const {
    // Most neighbours of a wall are the same wall: answer those without a cast.
    if (other == this && (neighbour == kThis || neighbour == kNotThis)) return neighbour == kThis;
    // An override is unwrapped one level before the group cast. When `other` is null or a tile of
    // another class, `group` ends up null, which answers false to kThis and true to kNotThis.
    if (auto* over = dynamic_cast<const RuleOverrideTile*>(other)) other = over->baseTile().get();
    const auto* group = dynamic_cast<const GroupRuleTile*>(other);
    switch (neighbour) {
        case kThis: return group && group->groupName == groupName;
        case kNotThis: return !group || group->groupName != groupName;
        default: return RuleTile::RuleMatch(neighbour, other);
    }
}

void GroupRuleTile::RegisterKind(TileAssets& assets) {
    assets.RegisterKind("GroupRuleTile", [](const std::string& path, const TileAssets::Json& json, TileAssets&,
                                            std::string& error) -> TilePtr {
        auto tile = std::make_shared<GroupRuleTile>(path);
        if (!RuleTile::ReadJson(json, *tile, error)) return nullptr;
        if (auto g = json.find("groupName"); g != json.end()) {
            if (!g->is_string()) {
                error = "\"groupName\" must be a text";
                return nullptr;
            }
            tile->groupName = g->get<std::string>();
        }
        return tile;
    });
}

}  // namespace ff
