/*
 * These tests pin down how a tilemap stores cells, tracks its bounds, shares ownership of tiles,
 * composes transforms, logs changes and converts between world points and cells. Most of them
 * build a bare Tilemap with no entity, edit it through calls such as SetTile and FillBox, and read
 * the cells straight back. Two shared tiles serve nearly all of them and are compared by address,
 * so they must stay the same objects throughout. The last test puts the map on an entity in a
 * scene, because its conversions then depend on the parent and layer positions.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/Entity.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/tilemap/Tile.h"
#include "platform/tilemap/Tilemap.h"
#include "support/TestScene.h"

using namespace ff;

namespace {

// The function-local static makes every call return the same tile. A fresh tile per call would
// break the tests that compare pointers or count by pointer.
TilePtr Ground() {
    static TilePtr t = Tile::Make("Ground", "Sprites/T:ground");
    return t;
}
TilePtr Wall() {
    static TilePtr t = Tile::Make("Wall", "Sprites/T:wall", TileColliderType::Grid);
    return t;
}

// Keeps the order in which ForEachTile visits the cells, so a test can check the order as well as
// the set.
std::vector<Vec2i> Cells(const Tilemap& map) {
    std::vector<Vec2i> out;
    map.ForEachTile([&](Vec2i c, const TileBase&, const TileData&) { out.push_back(c); });
    return out;
}

}  // namespace

TEST(Tilemap, SetGetAndEraseAcrossChunkBorders) {
    Tilemap map;
    // Cells on both sides of chunk borders, negative ones included.
    std::vector<Vec2i> cells{{0, 0}, {-1, -1}, {15, 15}, {16, 16}, {-16, 3}, {-17, -33}, {1000, -1000}};
    for (Vec2i c : cells) map.SetTile(c, Ground());
    // Overwrites an occupied cell, so the total stays at 7 while the Ground count drops to 6.
    map.SetTile({16, 16}, Wall());
    EXPECT_EQ(map.tileCount(), int(cells.size()));
    for (Vec2i c : cells) EXPECT_TRUE(map.HasTile(c)) << c.x << "," << c.y;
    EXPECT_EQ(map.GetTile({16, 16}), Wall().get());
    EXPECT_EQ(map.GetSprite({16, 16}), "Sprites/T:wall");
    EXPECT_EQ(map.GetColliderType({16, 16}), TileColliderType::Grid);
    EXPECT_EQ(map.GetColliderType({0, 0}), TileColliderType::None);
    EXPECT_FALSE(map.HasTile({1, 0}));
    EXPECT_FALSE(map.HasTile({-2, -1}));
    EXPECT_EQ(map.GetSprite({1, 0}), "");
    EXPECT_EQ(map.GetTileData({1, 0}), nullptr);

    map.EraseTile({-1, -1});
    // Setting a null tile counts as erasing.
    map.SetTile({-17, -33}, nullptr);
    map.EraseTile({5, 5});  // empty already
    EXPECT_FALSE(map.HasTile({-1, -1}));
    EXPECT_FALSE(map.HasTile({-17, -33}));
    // Two of the 7 cells were emptied, which leaves 5, and one of those is a Wall, which leaves 4
    // Grounds. Erasing the empty cell must not lower either count.
    EXPECT_EQ(map.tileCount(), int(cells.size()) - 2);
    EXPECT_EQ(map.CountOf(Ground().get()), int(cells.size()) - 3);
}

TEST(Tilemap, BoundsGrowWithTilesAndShrinkOnlyWhenCompressed) {
    Tilemap map;
    EXPECT_TRUE(map.cellBounds().Empty());
    map.SetTile({2, 3}, Ground());
    // The upper corner is exclusive: a single tile at (2, 3) spans up to (3, 4).
    EXPECT_EQ(map.cellBounds(), (CellBounds{{2, 3}, {3, 4}}));
    map.SetTile({-4, 7}, Ground());
    map.SetTile({0, -1}, Wall());
    EXPECT_EQ(map.cellBounds(), (CellBounds{{-4, -1}, {3, 8}}));

    map.EraseTile({-4, 7});
    // Erasing leaves the box as it was, although no tile touches its left or top edge any more.
    // Only CompressBounds fits it to the tiles left at (2, 3) and (0, -1).
    EXPECT_EQ(map.cellBounds(), (CellBounds{{-4, -1}, {3, 8}}));
    map.CompressBounds();
    EXPECT_EQ(map.cellBounds(), (CellBounds{{0, -1}, {3, 4}}));

    map.ClearAllTiles();
    EXPECT_TRUE(map.cellBounds().Empty());
    EXPECT_EQ(map.tileCount(), 0);
    EXPECT_FALSE(map.HasTile({2, 3}));
    EXPECT_TRUE(map.UsedTiles().empty());
    // After a clear the box starts afresh at the first new tile instead of stretching from the old
    // extent.
    map.SetTile({9, 9}, Ground());
    EXPECT_EQ(map.cellBounds(), (CellBounds{{9, 9}, {10, 10}}));
}

TEST(Tilemap, SwapReplacesEveryOccurrenceAndKeepsTransforms) {
    Tilemap map;
    // In C++ x % 2 is -1 for negative odd x, which is still true, so odd cells get Ground on both
    // sides of zero: 20 of each tile.
    for (int x = -20; x < 20; ++x) map.SetTile({x, 0}, x % 2 ? Ground() : Wall());
    TileTransform flipped{true, false, 0};
    // Cell -19 is odd and already holds Ground, so this changes its transform and leaves the
    // counts alone.
    map.SetTile({-19, 0}, Ground(), flipped);
    int walls = map.CountOf(Wall().get());
    int grounds = map.CountOf(Ground().get());

    EXPECT_EQ(map.SwapTile(Ground().get(), Wall()), grounds);
    EXPECT_EQ(map.CountOf(Wall().get()), walls + grounds);
    EXPECT_EQ(map.CountOf(Ground().get()), 0);
    for (int x = -20; x < 20; ++x) EXPECT_EQ(map.GetTile({x, 0}), Wall().get());
    EXPECT_EQ(map.GetTileData({-19, 0})->transform, flipped);
    EXPECT_EQ(map.SwapTile(Ground().get(), Wall()), 0);  // none left

    // Swapping to a null tile erases the matches, and the result still counts them: all 40 cells
    // from -20 to 19.
    EXPECT_EQ(map.SwapTile(Wall().get(), TilePtr{}), 40);
    EXPECT_EQ(map.tileCount(), 0);
}

TEST(Tilemap, KeepsItsTilesAliveAndRefusesUnsharedOnes) {
    Tilemap map;
    // Observes the tile without owning it, so expiry shows exactly when the last owner lets go.
    std::weak_ptr<const TileBase> watch;
    {
        auto temp = Tile::Make("Temp", "Sprites/T:temp");
        watch = temp;
        map.SetTile({0, 0}, temp);
        map.SetTile({1, 0}, temp);
    }
    EXPECT_FALSE(watch.expired());
    EXPECT_EQ(map.GetSprite({0, 0}), "Sprites/T:temp");

    // Copying by pointer from another map shares the same tile.
    Tilemap other;
    // GetTile gives a raw pointer, yet the second map must become an owner too.
    other.SetTile({5, 5}, map.GetTile({0, 0}));
    EXPECT_EQ(other.GetTile({5, 5}), map.GetTile({0, 0}));

    // The owners go one at a time: one cell by erasing, one by overwriting, and the other map by
    // clearing. Expiry at the end proves that neither map keeps a leftover reference.
    map.EraseTile({0, 0});
    EXPECT_FALSE(watch.expired());
    map.SetTile({1, 0}, Ground());
    other.ClearAllTiles();
    EXPECT_TRUE(watch.expired());

    TileData looseData;
    looseData.sprite = "Sprites/T:x";
    // A tile on the stack has no shared owner the map could join, so the cell must stay empty and
    // an error be logged. The capture has to exist before the call.
    Tile onStack("Loose", looseData);
    LogCapture log;
    map.SetTile({3, 3}, &onStack);
    EXPECT_FALSE(map.HasTile({3, 3}));
    EXPECT_TRUE(log.Contains("\"Loose\" is not a shared asset", LogLevel::Error));
}

TEST(Tilemap, FillBoxAndIterationOrder) {
    Tilemap map;
    // With the upper corner exclusive this covers x -2 to 0 and y -1 to 0, 3 x 2 cells.
    map.FillBox({{-2, -1}, {1, 1}}, Ground());
    EXPECT_EQ(map.tileCount(), 6);
    // Row by row from the bottom, left to right.
    std::vector<Vec2i> expected{{-2, -1}, {-1, -1}, {0, -1}, {-2, 0}, {-1, 0}, {0, 0}};
    EXPECT_EQ(Cells(map), expected);
    // A null fill erases: here the middle column, x = -1, in both rows.
    map.FillBox({{-1, -1}, {0, 1}}, nullptr);
    expected = {{-2, -1}, {0, -1}, {-2, 0}, {0, 0}};
    EXPECT_EQ(Cells(map), expected);
}

TEST(Tilemap, CellTransformComposesWithTheTiles) {
    auto turned = std::make_shared<const Tile>("Turned", TileData{"s", Color::White(), TileColliderType::None,
                                                                   TileTransform{false, false, 1}});
    Tilemap map;
    map.SetTile({0, 0}, turned, TileTransform{true, false, 0});
    // x-mirror after a quarter turn: (1,0) -> (0,1) -> (0,1); (0,1) -> (-1,0) -> (1,0).
    TileTransform got = map.GetTileData({0, 0})->transform;
    // The order matters: mirroring before the turn would send (1, 0) to (-1, 0) and then to (0,
    // -1).
    EXPECT_EQ(got.Apply({1, 0}), (Vec2i{0, 1}));
    EXPECT_EQ(got.Apply({0, 1}), (Vec2i{1, 0}));
    // GetTransform gives the cell's own part, while GetTileData gives it combined with the tile's.
    EXPECT_EQ(map.GetTransform({0, 0}), (TileTransform{true, false, 0}));
    map.SetTile({0, 0}, turned);  // plain SetTile: unturned cell
    EXPECT_EQ(map.GetTileData({0, 0})->transform, (TileTransform{false, false, 1}));
    map.EraseTile({0, 0});
    EXPECT_TRUE(map.GetTransform({0, 0}).IsIdentity());
}

// Equality goes by effect, not by fields: a y-mirror equals an x-mirror plus a half turn, since
// both send (x, y) to (x, -y).
TEST(TileTransform, EquivalentFormsCompareEqualAndComposeLikeMatrices) {
    EXPECT_EQ((TileTransform{false, true, 0}), (TileTransform{true, false, 2}));
    EXPECT_EQ((TileTransform{true, true, 0}), (TileTransform{false, false, 2}));
    EXPECT_FALSE((TileTransform{true, false, 0}) == (TileTransform{false, true, 0}));
    for (int a = 0; a < 8; ++a)
        for (int b = 0; b < 8; ++b) {
            // The low two bits are the quarter turns and bit 4 is the x-mirror, giving 8
            // orientations and 64 pairs. Checking both unit vectors settles a linear map.
            TileTransform ta{bool(a & 4), false, a & 3}, tb{bool(b & 4), false, b & 3};
            TileTransform c = TileTransform::Compose(ta, tb);
            for (Vec2i v : {Vec2i{1, 0}, Vec2i{0, 1}}) EXPECT_EQ(c.Apply(v), ta.Apply(tb.Apply(v)));
        }
}

TEST(Tilemap, ChangeLogListsChangedCellsUntilTooMuchChanged) {
    Tilemap map;
    uint64_t v0 = map.version();
    map.SetTile({1, 2}, Ground());
    map.SetTile({1, 2}, Ground());  // no change
    map.SetTile({-3, 4}, Wall());
    std::vector<Vec2i> changed;
    ASSERT_TRUE(map.ChangedCellsSince(v0, changed));
    // Searches rather than comparing the whole list, so neither order nor repeats are fixed here.
    EXPECT_NE(std::find(changed.begin(), changed.end(), Vec2i{1, 2}), changed.end());
    EXPECT_NE(std::find(changed.begin(), changed.end(), Vec2i{-3, 4}), changed.end());

    uint64_t v1 = map.version();
    changed.clear();
    ASSERT_TRUE(map.ChangedCellsSince(v1, changed));
    EXPECT_TRUE(changed.empty());
    map.EraseTile({1, 2});
    ASSERT_TRUE(map.ChangedCellsSince(v1, changed));
    EXPECT_EQ(changed, (std::vector<Vec2i>{{1, 2}}));
    EXPECT_GT(map.version(), v1);

    uint64_t v2 = map.version();
    // A false result means the cells can't be listed, so a caller has to reread the whole map.
    map.ClearAllTiles();
    changed.clear();
    EXPECT_FALSE(map.ChangedCellsSince(v2, changed));

    uint64_t v3 = map.version();
    for (int i = 0; i < 10000; ++i) map.SetTile({i, 0}, Ground());
    EXPECT_FALSE(map.ChangedCellsSince(v3, changed));
}

struct CellCase {
    Vec2 world;
    Vec2i cell;
};

class WorldToCellTest : public ::testing::TestWithParam<CellCase> {};

TEST_P(WorldToCellTest, MapsPointsToTheCellCoveringThem) {
    Tilemap map;
    EXPECT_EQ(map.WorldToCell(GetParam().world), GetParam().cell);
}

// The values need rounding down, not truncation: -0.001 belongs to cell -1, where truncation would
// give 0. A point exactly on a border belongs to the cell that starts there.
INSTANTIATE_TEST_SUITE_P(Boundaries, WorldToCellTest,
                         ::testing::Values(CellCase{{0, 0}, {0, 0}}, CellCase{{0.999f, 0.999f}, {0, 0}},
                                           CellCase{{1, 1}, {1, 1}}, CellCase{{-0.001f, 0}, {-1, 0}},
                                           CellCase{{-1, -1}, {-1, -1}}, CellCase{{-1.5f, 2.5f}, {-2, 2}},
                                           CellCase{{-16.f, -16.01f}, {-16, -17}}));

TEST(Tilemap, ConvertsThroughTheEntityTransform) {
    test::TestScene ts;
    Entity* grid = ts.scene().CreateEntity("Grid");
    grid->SetPosition({10, -5});
    Entity* layer = ts.scene().CreateEntity("Walls", grid);
    layer->SetLocalPosition({0, 0.5f});
    auto* map = layer->AddComponent<Tilemap>();

    // The layer's origin is (10, -5) + (0, 0.5) = (10, -4.5). Cell (-1, -1) then has its centre at
    // (10 - 0.5, -4.5 - 0.5) = (9.5, -5).
    EXPECT_EQ(map->CellToWorld({0, 0}), (Vec2{10, -4.5f}));
    EXPECT_EQ(map->CellToWorld({-2, 3}), (Vec2{8, -1.5f}));
    EXPECT_EQ(map->GetCellCenterWorld({-1, -1}), (Vec2{9.5f, -5}));
    EXPECT_EQ(map->WorldToCell({10, -4.5f}), (Vec2i{0, 0}));
    EXPECT_EQ(map->WorldToCell({9.99f, -4.51f}), (Vec2i{-1, -1}));
    for (Vec2i c : {Vec2i{0, 0}, Vec2i{-7, 3}, Vec2i{5, -9}}) {
        EXPECT_EQ(map->WorldToCell(map->CellToWorld(c)), c);
        EXPECT_EQ(map->WorldToCell(map->GetCellCenterWorld(c)), c);
    }
}
