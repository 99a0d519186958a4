#pragma once
/// A tile that picks its sprite from its eight neighbours. It has a default look and an ordered
/// list of rules; each rule asks, for each neighbour, for "this tile", "not this tile" or
/// anything, and gives the sprite(s) to show. The first rule that matches wins; none matching
/// shows the default sprite. Subclasses change what a neighbour counts as by overriding
/// `RuleMatch` (a group of tiles that join up as one, say).
///
/// Neighbour order in a rule (y up): upper left, up, upper right, left, right, lower left, down,
/// lower right — the 3 x 3 block read row by row from the top, centre left out.
///
/// Built once (by TileAssets from JSON, or in code before it is shared), then immutable.
#include <array>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/tilemap/TileBase.h"

namespace ff {

class RuleTile : public TileBase {
public:
    /// Neighbour rule values. Subclasses may define more (3 and up) and match them in RuleMatch.
    static constexpr int kDontCare = 0;
    static constexpr int kThis = 1;
    static constexpr int kNotThis = 2;

    static constexpr std::array<Vec2i, 8> kNeighbourOffsets{
        Vec2i{-1, 1}, Vec2i{0, 1}, Vec2i{1, 1}, Vec2i{-1, 0},
        Vec2i{1, 0},  Vec2i{-1, -1}, Vec2i{0, -1}, Vec2i{1, -1}};

    enum class Output { Single, Random };
    /// Which turned or mirrored copies of a rule are tried too; the match's turn or mirror is
    /// applied to the sprite.
    enum class RuleTransform { Fixed, Rotated, MirrorX, MirrorY, MirrorXY };

    struct Rule {
        std::array<int, 8> neighbours{};
        std::vector<std::string> sprites;  // Single uses the first; Random one per cell, stably
        Output output = Output::Single;
        RuleTransform transform = RuleTransform::Fixed;
        TileColliderType colliderType = TileColliderType::None;
    };

    explicit RuleTile(std::string name) : TileBase(std::move(name)) {}

    // Setup, before the tile is shared.
    TileData defaultData;
    std::vector<Rule> rules;

    TileData GetTileData(Vec2i cell, const Tilemap& map) const override;

    /// Whether the neighbour `other` (null: empty cell) satisfies the rule value `neighbour`.
    /// The standard: This is this very tile, NotThis anything else; a RuleOverrideTile counts as
    /// the rule tile it re-skins.
    virtual bool RuleMatch(int neighbour, const TileBase* other) const;

    /// The rule that decides `cell`, or null when the default applies; `transform` receives the
    /// turn or mirror under which it matched.
    const Rule* MatchingRule(Vec2i cell, const Tilemap& map, TileTransform& transform) const;

    /// Reads "defaultSprite", "color", "collider" and "rules" from a tile asset's JSON into
    /// `tile` (shared by subclasses' loaders). False with `error` set on a malformed value.
    static bool ReadJson(const nlohmann::ordered_json& json, RuleTile& tile, std::string& error);

private:
    bool Matches(const Rule& rule, Vec2i cell, const Tilemap& map, const TileTransform& t) const;
};

}  // namespace ff
