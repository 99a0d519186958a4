// Tilemaps drawn from their cells' resolved sprites, and redrawn when cells change.
#include "RenderFixture.h"
#include "platform/render/TilemapRenderer.h"
#include "platform/tilemap/Tile.h"
#include "platform/tilemap/Tilemap.h"

namespace ff::test {
namespace {

class Tilemaps : public RenderFixture {
protected:
    // Puts the map and its renderer on one entity. The order goes to the renderer, while the
    // returned map, which the entity owns, is where a test sets cells and tint.
    Tilemap* MakeMap(const char* name, int order) {
        Entity* e = scene().CreateEntity(name);
        auto* map = e->AddComponent<Tilemap>();
        auto* r = e->AddComponent<TilemapRenderer>();
        r->SetSortingOrder(order);
        return map;
    }
};

TEST_F(Tilemaps, CellsShowTheirSpritesAndChangesShowNextFrame) {
    // The tiles below refer to their sprites by these names, so the names must match.
    Solid("Test/Floor", {90, 60, 40, 255});
    Solid("Test/Wall", {200, 200, 200, 255});
    auto floor = Tile::Make("Floor", "Test/Floor");
    auto wall = Tile::Make("Wall", "Test/Wall");
    Tilemap* map = MakeMap("Floor", 0);
    // The far corner is excluded: cells -5 to 4 are filled on both axes, 100 in all, and x = 5.1
    // stays black.
    map->FillBox({{-5, -5}, {5, 5}}, floor);
    Render();
    // Cell (x, y) covers (x, y)-(x+1, y+1).
    EXPECT_EQ(AtWorld({2.5f, 1.5f}), (Rgba{90, 60, 40, 255}));
    // Lies in cell -5, which covers -5 to -4; rounding towards zero would pick cell -4 instead.
    EXPECT_EQ(AtWorld({-4.9f, -4.9f}), (Rgba{90, 60, 40, 255}));
    EXPECT_EQ(AtWorld({5.1f, 0.5f}), (Rgba{0, 0, 0, 255}));  // outside the filled box

    // Changed after a frame has been drawn, so the next Render must pick up both a replaced and an
    // emptied cell and leave their neighbours alone.
    map->SetTile({2, 1}, wall);
    map->EraseTile({-1, 0});
    Render();
    EXPECT_EQ(AtWorld({2.5f, 1.5f}), (Rgba{200, 200, 200, 255}));
    EXPECT_EQ(AtWorld({-0.5f, 0.5f}), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(AtWorld({3.5f, 1.5f}), (Rgba{90, 60, 40, 255}));

    map->ClearAllTiles();
    Render();
    EXPECT_EQ(AtWorld({3.5f, 1.5f}), (Rgba{0, 0, 0, 255}));
}

TEST_F(Tilemaps, NeighbouringTilesMeetWithoutSeamsAtEveryZoom) {
    Solid("Test/Floor", {90, 60, 40, 255});
    Tilemap* map = MakeMap("Floor", 0);
    map->FillBox({{-20, -12}, {20, 12}}, Tile::Make("Floor", "Test/Floor"));  // wider than the widest view
    for (float size : {4.f, 5.5f, 6.f, 7.3f, 8.f}) {
        camera().orthographicSize = size;
        // The uneven camera offset, like sizes such as 7.3, puts cell edges at fractions of a
        // pixel, where rounding would open gaps between tiles.
        camera().entity()->SetPosition({0.37f, -0.21f});
        Render();
        int holes = 0;
        // Samples every third pixel both ways, 427 x 240 points a zoom. The floor covers the whole
        // view, so a sample of another colour is a hole.
        for (int y = 0; y < 720; y += 3)
            for (int x = 0; x < 1280; x += 3)
                if (At(x, y) != (Rgba{90, 60, 40, 255})) ++holes;
        EXPECT_EQ(holes, 0) << "size " << size;
    }
}

TEST_F(Tilemaps, LayersSortLikeSpritesAndTintMultiplies) {
    Solid("Test/Floor", {200, 100, 50, 255});
    Solid("Test/Wall", {255, 255, 255, 255});
    Tilemap* walls = MakeMap("Walls", 1);
    Tilemap* floor = MakeMap("Floor", 0);  // made last, still drawn first
    floor->FillBox({{-2, -2}, {2, 2}}, Tile::Make("Floor", "Test/Floor"));
    // Cell (0, 0) is filled in both maps, so its colour shows which is drawn last. White times the
    // red tint gives pure red, while the floor beside it keeps its own colour.
    walls->SetTile({0, 0}, Tile::Make("Wall", "Test/Wall"));
    walls->color = Color{1, 0, 0, 1};
    Render();
    EXPECT_EQ(AtWorld({0.5f, 0.5f}), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(AtWorld({-0.5f, 0.5f}), (Rgba{200, 100, 50, 255}));
}

TEST_F(Tilemaps, AFullRoomIsAFewBatches) {
    Solid("Test/Floor", {90, 60, 40, 255});
    Solid("Test/Wall", {200, 200, 200, 255});
    Tilemap* floor = MakeMap("Floor", 0);
    Tilemap* walls = MakeMap("Walls", 1);
    // The floor has 40 x 30 = 1200 cells, and the two wall rows at y = -15 and y = 14 add 80.
    // Fewer than 1200 quads therefore means that part of the floor itself was skipped.
    floor->FillBox({{-20, -15}, {20, 15}}, Tile::Make("Floor", "Test/Floor"));
    walls->FillBox({{-20, -15}, {20, -14}}, Tile::Make("Wall", "Test/Wall"));
    walls->FillBox({{-20, 14}, {20, 15}}, Tile::Make("Wall", "Test/Wall"));
    Render();
    // Clear, floor, walls: one texture each; cells outside the view are not submitted.
    EXPECT_LE(display().lastFrameStats().batches, 3);
    EXPECT_LT(display().lastFrameStats().quads, 40 * 30);
}

}  // namespace
}  // namespace ff::test
