/*
 * Paints small tilemaps and reads back the sprite each cell resolves to. A rule tile tries its
 * rules in order against the eight cells around it; the first match supplies the sprite, and
 * defaultData.sprite is used when none matches. Because a cell's sprite depends on its neighbours,
 * the tests also change the map afterwards and check that cells nobody touched follow. Later tests
 * vary the matching itself, through a subclass, a rotated rule, random output and an override tile
 * that stands in for its base.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/tilemap/RuleOverrideTile.h"
#include "platform/tilemap/RuleTile.h"
#include "platform/tilemap/Tile.h"
#include "platform/tilemap/Tilemap.h"

using namespace ff;

namespace {

// One-character aliases keep the eight-entry patterns short enough to read as a picture of the
// surroundings.
constexpr int _ = RuleTile::kDontCare;
constexpr int T = RuleTile::kThis;
constexpr int N = RuleTile::kNotThis;

RuleTile::Rule MakeRule(std::array<int, 8> n, std::string sprite,
                        RuleTile::RuleTransform t = RuleTile::RuleTransform::Fixed) {
    RuleTile::Rule r;
    r.neighbours = n;
    r.sprites = {std::move(sprite)};
    r.transform = t;
    return r;
}

// Neighbour order: UL, U, UR, L, R, DL, D, DR.
std::shared_ptr<RuleTile> MakeWallRules(std::string name = "Wall") {
    auto tile = std::make_shared<RuleTile>(std::move(name));
    tile->defaultData.sprite = "single";
    // Order matters: with wall on all four sides both "vertical" and "horizontal" match, and
    // "vertical" wins by being first. Wall above only matches no rule and falls back to "single".
    tile->rules = {
        MakeRule({_, T, _, _, _, _, T, _}, "vertical"),
        MakeRule({_, _, _, T, T, _, _, _}, "horizontal"),
        MakeRule({T, N, _, _, _, _, _, _}, "corner"),
        MakeRule({_, N, _, _, _, _, T, _}, "top"),
    };
    return tile;
}

// Copies the pattern around (0, 0): 'W' the rule tile, 'o' another tile, anything else empty.
// Rows top to bottom.
void Paint(Tilemap& map, const TilePtr& rule, const char* rows[3]) {
    auto other = Tile::Make("Other", "other");
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            // Row 0 is the top and y grows upwards, so rows[0][0] lands on (-1, 1), rows[1][1] on
            // (0, 0) and rows[2][1] on (0, -1).
            Vec2i cell{c - 1, 1 - r};
            if (rows[r][c] == 'W') map.SetTile(cell, rule);
            if (rows[r][c] == 'o') map.SetTile(cell, other);
        }
}

}  // namespace

struct PatternCase {
    const char* rows[3];
    const char* expected;
};

class RuleTilePatterns : public ::testing::TestWithParam<PatternCase> {};

TEST_P(RuleTilePatterns, FirstMatchingRuleDecides) {
    auto wall = MakeWallRules();
    Tilemap map;
    auto p = GetParam();
    Paint(map, wall, p.rows);
    // Guards the table itself: without a 'W' in the middle the sprite read below would not come
    // from the rules.
    ASSERT_EQ(map.GetTile({0, 0}), wall.get());
    EXPECT_EQ(map.GetSprite({0, 0}), p.expected);
}

// An empty cell satisfies "not this" but never "this". So a wall only below gives "top", since the
// empty cell above counts as not this, while another tile below fails that rule and leaves
// "single".
INSTANTIATE_TEST_SUITE_P(
    Table, RuleTilePatterns,
    ::testing::Values(PatternCase{{"...", ".W.", "..."}, "single"},
                      PatternCase{{".W.", ".W.", ".W."}, "vertical"},
                      PatternCase{{".W.", "WWW", ".W."}, "vertical"},  // earlier rule wins
                      PatternCase{{"...", "WWW", "..."}, "horizontal"},
                      PatternCase{{"W..", ".W.", "..."}, "corner"},
                      PatternCase{{"Wo.", ".W.", "..."}, "corner"},    // another tile is "not this"
                      PatternCase{{"WW.", ".W.", "..."}, "single"},     // up is this: corner fails
                      PatternCase{{"...", ".W.", ".W."}, "top"},
                      PatternCase{{".o.", ".W.", ".W."}, "top"},
                      PatternCase{{"...", ".W.", ".o."}, "single"}));  // down must be this tile

TEST(RuleTile, ChangingACellRefreshesItsEightNeighbours) {
    auto wall = MakeWallRules();
    Tilemap map;
    map.SetTile({0, 0}, wall);
    EXPECT_EQ(map.GetSprite({0, 0}), "single");
    // From here on (0, 0) is not set again, so each change in its sprite must come from a
    // neighbour's refresh.
    map.SetTile({0, -1}, wall);
    EXPECT_EQ(map.GetSprite({0, 0}), "top");
    map.SetTile({0, 1}, wall);
    EXPECT_EQ(map.GetSprite({0, 0}), "vertical");
    EXPECT_EQ(map.GetSprite({0, 1}), "top");
    map.EraseTile({0, 1});
    map.EraseTile({0, -1});
    EXPECT_EQ(map.GetSprite({0, 0}), "single");
    // (-1, 1) is the upper left cell; with nothing directly above, the "corner" rule matches.
    map.SetTile({-1, 1}, wall);  // a diagonal neighbour
    EXPECT_EQ(map.GetSprite({0, 0}), "corner");
}

TEST(RuleTile, SwapAndFillRefreshRules) {
    auto wall = MakeWallRules();
    auto ground = Tile::Make("Ground", "ground");
    Tilemap map;
    map.FillBox({{0, 0}, {3, 1}}, ground);
    // Cell (1, 0) needs wall on both sides, so a swap that evaluated each cell only as it was
    // replaced could miss the neighbour replaced after it.
    map.SwapTile(ground.get(), wall);
    EXPECT_EQ(map.GetSprite({1, 0}), "horizontal");
    map.FillBox({{5, 0}, {6, 3}}, wall);
    EXPECT_EQ(map.GetSprite({5, 1}), "vertical");
    EXPECT_EQ(map.GetSprite({5, 2}), "top");
    // The bottom of the column has wall above but none below, which no rule covers, so the default
    // sprite shows.
    EXPECT_EQ(map.GetSprite({5, 0}), "single");
}

// A tile kind where "this" means any tile of the same group, like the game's group tiles.
class GroupTile : public RuleTile {
public:
    GroupTile(std::string name, std::string group) : RuleTile(std::move(name)), group_(std::move(group)) {}
    bool RuleMatch(int neighbour, const TileBase* other) const override {
        // The cast gives null both for a null pointer and for a tile of another kind; either then
        // counts as "not this" and never as "this".
        auto* g = dynamic_cast<const GroupTile*>(other);
        if (neighbour == kThis) return g && g->group_ == group_;
        if (neighbour == kNotThis) return !g || g->group_ != group_;
        // Codes other than the two handled above, such as kDontCare, keep their base meaning.
        return RuleTile::RuleMatch(neighbour, other);
    }

private:
    std::string group_;
};

TEST(RuleTile, OverriddenRuleMatchChangesTheOutcome) {
    auto makeRules = [](RuleTile& t) {
        t.defaultData.sprite = "single";
        t.rules = {MakeRule({_, _, _, T, T, _, _, _}, "joined")};
    };
    auto plainA = std::make_shared<RuleTile>("A");
    auto plainB = std::make_shared<RuleTile>("B");
    makeRules(*plainA);
    makeRules(*plainB);
    auto groupA = std::make_shared<GroupTile>("GA", "stone");
    auto groupB = std::make_shared<GroupTile>("GB", "stone");
    auto groupC = std::make_shared<GroupTile>("GC", "wood");
    for (auto* t : {groupA.get(), groupB.get(), groupC.get()}) makeRules(*t);

    Tilemap map;
    map.SetTile({-1, 0}, plainB);
    map.SetTile({0, 0}, plainA);
    map.SetTile({1, 0}, plainB);
    EXPECT_EQ(map.GetSprite({0, 0}), "single");  // different rule tiles do not join

    map.SetTile({-1, 0}, groupB);
    map.SetTile({0, 0}, groupA);
    map.SetTile({1, 0}, groupB);
    EXPECT_EQ(map.GetSprite({0, 0}), "joined");  // same group joins

    // The left neighbour is still "stone" but the right one is now "wood", so half of the pattern
    // fails and the rule with it.
    map.SetTile({1, 0}, groupC);
    EXPECT_EQ(map.GetSprite({0, 0}), "single");
}

TEST(RuleTile, RotatedRuleTurnsTheSprite) {
    auto pipe = std::make_shared<RuleTile>("Pipe");
    pipe->defaultData.sprite = "dot";
    // As written, the rule wants a pipe to the right and none above, left or below. Rotated also
    // tries the pattern in quarter turns, and the sprite turns along with it.
    pipe->rules = {MakeRule({_, N, _, N, T, _, N, _}, "cap", RuleTile::RuleTransform::Rotated)};
    struct Case {
        Vec2i neighbour;
        int turns;
    };
    // The turns run counterclockwise: a neighbour on the right needs 0, above 1, left 2 and below
    // 3.
    for (Case c : {Case{{1, 0}, 0}, Case{{0, 1}, 1}, Case{{-1, 0}, 2}, Case{{0, -1}, 3}}) {
        // A new map for each case, because a neighbour left over from the last one would break the
        // "not this" entries.
        Tilemap map;
        map.SetTile({0, 0}, pipe);
        map.SetTile(c.neighbour, pipe);
        EXPECT_EQ(map.GetSprite({0, 0}), "cap");
        EXPECT_EQ(map.GetTileData({0, 0})->transform, (TileTransform{false, false, c.turns}))
            << c.neighbour.x << "," << c.neighbour.y;
    }
}

TEST(RuleTile, RandomOutputIsStablePerCellAndVaries) {
    auto floor = std::make_shared<RuleTile>("Floor");
    RuleTile::Rule any;
    any.sprites = {"a", "b", "c", "d"};
    any.output = RuleTile::Output::Random;
    floor->rules = {any};
    Tilemap first, second;
    std::set<std::string> seen;
    for (int x = 0; x < 10; ++x)
        for (int y = 0; y < 10; ++y) {
            first.SetTile({x, y}, floor);
            // Fills the same 100 cells from the opposite corner, so equal sprites show that the
            // choice depends on the cell and not on the order of placement.
            second.SetTile({9 - x, 9 - y}, floor);  // another order
        }
    for (int x = 0; x < 10; ++x)
        for (int y = 0; y < 10; ++y) {
            EXPECT_EQ(first.GetSprite({x, y}), second.GetSprite({x, y}));
            seen.insert(first.GetSprite({x, y}));
        }
    // All four sprites must turn up, which rules out a choice that is stable only because it is
    // constant.
    EXPECT_EQ(seen.size(), 4u);
}

TEST(RuleOverrideTile, ReskinsAndCountsAsItsBase) {
    auto wall = MakeWallRules();
    auto dark = std::make_shared<RuleOverrideTile>("DarkWall", wall);
    // Keyed by the sprite name the base's rules produce; names without an entry pass through
    // unchanged.
    dark->sprites["vertical"] = "dark_vertical";
    Tilemap map;
    map.SetTile({0, 1}, wall);
    map.SetTile({0, 0}, dark);
    map.SetTile({0, -1}, dark);
    // Wall above and the override below both count as "this", so the base's rules give "vertical",
    // which is then replaced.
    EXPECT_EQ(map.GetSprite({0, 0}), "dark_vertical");
    EXPECT_EQ(map.GetSprite({0, -1}), "single");  // no override: the base's sprite
    EXPECT_EQ(map.GetSprite({0, 1}), "top");  // the override below counts as the base
    map.EraseTile({0, 1});
    // With the wall gone the cell matches "top", which has no replacement, so the base's name
    // comes back.
    EXPECT_EQ(map.GetSprite({0, 0}), "top");
}
