/*
 * Chooses a tile's look by testing an ordered list of rules against the cells around it.
 * GetTileData asks MatchingRule, which tries each rule under the symmetries Candidates gives for
 * it; Matches walks the eight neighbours and RuleMatch judges a single one, so a subclass
 * overriding RuleMatch affects the whole search. ReadJson fills in the default look and the rules
 * beforehand, and the lookups change nothing in the tile.
 */
#include "platform/tilemap/RuleTile.h"

#include <span>

#include "platform/tilemap/RuleOverrideTile.h"
#include "platform/tilemap/TileJson.h"
#include "platform/tilemap/Tilemap.h"

namespace ff {

namespace {

// A stable per-cell number, so a Random rule shows the same sprite in a cell on every machine.
uint32_t CellHash(Vec2i c) {
    // The unsigned casts make negative coordinates and overflow wrap in a defined way. Cell (0, 0)
    // stays 0 through every step, so a Random rule shows its first sprite there.
    uint32_t h = uint32_t(c.x) * 0x8da6b343u ^ uint32_t(c.y) * 0xd8163841u;
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    h ^= h >> 12;
    return h;
}

// The symmetries a rule is tried under, the identity first.
std::span<const TileTransform> Candidates(RuleTile::RuleTransform t) {
    // The tables are static because the returned span only points at them; local arrays would be
    // gone after the return.
    static constexpr TileTransform kFixed[] = {{}};
    static constexpr TileTransform kRotated[] = {{false, false, 0}, {false, false, 1}, {false, false, 2}, {false, false, 3}};
    static constexpr TileTransform kMirrorX[] = {{}, {true, false, 0}};
    static constexpr TileTransform kMirrorY[] = {{}, {false, true, 0}};
    static constexpr TileTransform kMirrorXY[] = {{}, {true, false, 0}, {false, true, 0}, {true, true, 0}};
    switch (t) {
        case RuleTile::RuleTransform::Rotated: return kRotated;
        case RuleTile::RuleTransform::MirrorX: return kMirrorX;
        case RuleTile::RuleTransform::MirrorY: return kMirrorY;
        case RuleTile::RuleTransform::MirrorXY: return kMirrorXY;
        default: return kFixed;
    }
}

}  // namespace

bool RuleTile::RuleMatch(int neighbour, const TileBase* other) const {
    // An override tile is replaced by its base before comparing, so a re-skinned tile and its base
    // join up. An empty cell stays null: it fails kThis and satisfies kNotThis.
    if (auto* over = dynamic_cast<const RuleOverrideTile*>(other)) other = over->baseTile().get();
    switch (neighbour) {
        case kThis: return other == this;
        case kNotThis: return other != this;
        // Values this class does not define match anything, so a subclass with values of its own
        // has to handle them before falling back to this method.
        default: return true;
    }
}

bool RuleTile::Matches(const Rule& rule, Vec2i cell, const Tilemap& map, const TileTransform& t) const {
    for (size_t i = 0; i < kNeighbourOffsets.size(); ++i) {
        int want = rule.neighbours[i];
        if (want == kDontCare) continue;
        // The offset is transformed, not the rule: with the identity, entry 1 at cell (4, 2) looks
        // at (4, 3), and a turn or mirror sends the same entry to another cell.
        if (!RuleMatch(want, map.GetTile(cell + t.Apply(kNeighbourOffsets[i])))) return false;
    }
    return true;
}

const RuleTile::Rule* RuleTile::MatchingRule(Vec2i cell, const Tilemap& map, TileTransform& transform) const {
    // The rule is the outer loop, so all symmetries of one rule are tried before the next rule. A
    // first rule that fits only when turned still beats a second that fits as written.
    for (const Rule& rule : rules)
        for (const TileTransform& t : Candidates(rule.transform))
            if (Matches(rule, cell, map, t)) {
                transform = t;
                return &rule;
            }
    return nullptr;
}

TileData RuleTile::GetTileData(Vec2i cell, const Tilemap& map) const {
    TileTransform t;
    const Rule* rule = MatchingRule(cell, map, t);
    if (!rule) return defaultData;
    TileData d = defaultData;
    d.colliderType = rule->colliderType;
    // The turn or mirror that made the rule fit is combined with the default's own transform, so
    // neither is lost.
    d.transform = TileTransform::Compose(t, defaultData.transform);
    if (!rule->sprites.empty()) {
        // The remainder keeps the index in range: three sprites give 0 to 2. A rule without
        // sprites skips this, which also avoids dividing by zero, and keeps the default sprite.
        size_t pick = rule->output == Output::Random ? CellHash(cell) % rule->sprites.size() : 0;
        d.sprite = rule->sprites[pick];
    }
    return d;
}

bool RuleTile::ReadJson(const nlohmann::ordered_json& j, RuleTile& tile, std::string& error) {
    if (!j.is_object()) return tile_json::Fail(error, "expected an object");
    // Has to come before the rules, because each rule starts with the collider read here.
    if (!tile_json::ReadTileData(j, "defaultSprite", tile.defaultData, error)) return false;
    auto it = j.find("rules");
    if (it == j.end()) return true;
    if (!it->is_array()) return tile_json::Fail(error, "\"rules\": expected an array");
    for (size_t i = 0; i < it->size(); ++i) {
        const auto& r = (*it)[i];
        std::string at = "\"rules\"[" + std::to_string(i) + "]";
        if (!r.is_object()) return tile_json::Fail(error, at + ": expected an object");
        Rule rule;
        rule.colliderType = tile.defaultData.colliderType;
        auto n = r.find("neighbours");
        if (n == r.end()) n = r.find("neighbors");
        // The exact size is checked before any element is read, since the loop below indexes all
        // eight.
        if (n == r.end() || !n->is_array() || n->size() != 8)
            return tile_json::Fail(error, at + ": \"neighbours\" must be an array of 8 integers "
                                              "(0 any, 1 this, 2 not this)");
        for (size_t k = 0; k < 8; ++k) {
            if (!(*n)[k].is_number_integer())
                return tile_json::Fail(error, at + ".neighbours[" + std::to_string(k) + "]: expected an integer");
            rule.neighbours[k] = (*n)[k].get<int>();
        }
        if (auto s = r.find("sprite"); s != r.end()) {
            if (!s->is_string()) return tile_json::Fail(error, at + ".sprite: expected a sprite reference");
            rule.sprites.push_back(s->get<std::string>());
        }
        // Adds to what "sprite" gave: "sprite" a with "sprites" b and c makes the list a, b, c, of
        // which a Single rule shows a.
        if (auto s = r.find("sprites"); s != r.end()) {
            if (!s->is_array()) return tile_json::Fail(error, at + ".sprites: expected an array of sprite references");
            for (const auto& e : *s) {
                if (!e.is_string()) return tile_json::Fail(error, at + ".sprites: expected sprite references");
                rule.sprites.push_back(e.get<std::string>());
            }
        }
        if (auto o = r.find("output"); o != r.end()) {
            std::string v = o->is_string() ? o->get<std::string>() : "";
            if (v == "Single") rule.output = Output::Single;
            else if (v == "Random") rule.output = Output::Random;
            else return tile_json::Fail(error, at + ".output: expected \"Single\" or \"Random\"");
        }
        if (auto o = r.find("transform"); o != r.end()) {
            std::string v = o->is_string() ? o->get<std::string>() : "";
            if (v == "Fixed") rule.transform = RuleTransform::Fixed;
            else if (v == "Rotated") rule.transform = RuleTransform::Rotated;
            else if (v == "MirrorX") rule.transform = RuleTransform::MirrorX;
            else if (v == "MirrorY") rule.transform = RuleTransform::MirrorY;
            else if (v == "MirrorXY") rule.transform = RuleTransform::MirrorXY;
            else return tile_json::Fail(error, at + ".transform: expected Fixed, Rotated, MirrorX, MirrorY or MirrorXY");
        }
        // ReadCollider's own message is wrapped with the rule's position; the new text is put
        // together before `error` is overwritten.
        if (auto c = r.find("collider"); c != r.end())
            if (!tile_json::ReadCollider(*c, rule.colliderType, error)) return tile_json::Fail(error, at + ".collider: " + error);
        // Rules go in one by one in file order, which is their priority. If a later rule is
        // malformed, the earlier ones are already in `tile`, so it should not be used after a
        // false result.
        tile.rules.push_back(std::move(rule));
    }
    return true;
}

}  // namespace ff
