/*
 * Checks how solid grid cells are merged into rectangles, first on its own and then through the
 * collider that turns a tilemap into physics shapes. The first part draws shapes as text, passes
 * the solid flags to the merge and compares the covered cells with the drawn ones. The second part
 * builds a walled room and probes it with point, ray and box queries, a falling body and tile
 * edits, reading the shape count to see how the walls were split.
 */
#include <gtest/gtest.h>

#include <set>

#include "PhysicsTestSupport.h"
#include "platform/core/Log.h"
#include "platform/physics/TileRectMerge.h"
#include "platform/physics/TilemapCollider2D.h"
#include "platform/tilemap/Tile.h"
#include "platform/tilemap/Tilemap.h"

using namespace ff;
using ff::test::PhysicsScene;

namespace {

// --- Merging cells ------------------------------------------------------------------------------

struct MergeCase {
    const char* name;
    std::vector<std::string> rows;  // top row first; '#' is solid
    // The count is exact, so a merge that covers the right cells with more or fewer rectangles
    // fails too.
    size_t rects;
    // The default is far larger than the drawings, so it leaves them uncut.
    int maxSide = 1 << 30;
};

class MergeCells : public testing::TestWithParam<MergeCase> {};

TEST_P(MergeCells, CoversExactlyTheSolidCellsWithFewRects) {
    const MergeCase& k = GetParam();
    int h = int(k.rows.size()), w = h ? int(k.rows[0].size()) : 0;
    CellBounds area{{-3, 2}, {-3 + w, 2 + h}};  // off the origin, to catch index slips
    std::vector<bool> solid(size_t(w * h));
    std::set<std::pair<int, int>> expected;
    for (int r = 0; r < h; ++r)
        for (int x = 0; x < w; ++x)
            if (k.rows[size_t(r)][size_t(x)] == '#') {
                // Rows are drawn from the top while y grows upwards, so the row index is flipped:
                // with h = 5, row 0 lands on y = 2 + 4 = 6 and row 4 on y = 2.
                Vec2i c{area.min.x + x, area.min.y + (h - 1 - r)};
                solid[size_t(CellIndex(area, c))] = true;
                expected.insert({c.x, c.y});
            }
    std::vector<CellBounds> rects;
    MergeCellsIntoRects(area, solid, rects, k.maxSide);
    EXPECT_EQ(rects.size(), k.rects);
    std::set<std::pair<int, int>> covered;
    // A cell that a second rectangle covers again fails to insert, which comparing the two sets
    // alone would not show.
    for (const CellBounds& r : rects)
        for (int y = r.min.y; y < r.max.y; ++y)
            for (int x = r.min.x; x < r.max.x; ++x) EXPECT_TRUE(covered.insert({x, y}).second) << "rects overlap";
    for (const CellBounds& r : rects) {
        EXPECT_LE(r.max.x - r.min.x, k.maxSide);
        EXPECT_LE(r.max.y - r.min.y, k.maxSide);
    }
    EXPECT_EQ(covered, expected);
}

// The walled room takes a full bottom and top row plus two columns of 3 cells, hence 4. With a cap
// of 8 the row of 20 becomes 8 + 8 + 4, and with a cap of 2 the block five cells high becomes
// heights 2 + 2 + 1. The names become part of the test names, so they must be unique and hold no
// spaces.
INSTANTIATE_TEST_SUITE_P(Shapes, MergeCells,
                         testing::Values(MergeCase{"Empty", {"....", "...."}, 0},
                                         MergeCase{"Block", {"###", "###", "###"}, 1},
                                         MergeCase{"WalledRoom", {"######", "#....#", "#....#", "#....#", "######"}, 4},
                                         MergeCase{"LShape", {"#..", "#..", "###"}, 2},
                                         MergeCase{"Checker", {"#.#", ".#.", "#.#"}, 5},
                                         MergeCase{"TwoColumns", {"#.#", "#.#"}, 2},
                                         MergeCase{"ShiftedRuns", {".##", "##."}, 2},
                                         MergeCase{"LongRowIsCut", {"####################"}, 3, 8},
                                         MergeCase{"TallBlockIsCut", {"##", "##", "##", "##", "##"}, 3, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// The 2 x 2 area needs 4 flags and gets 3. The list starts with one rectangle to show that old
// results are dropped even when the input is refused.
TEST(MergeCellsInput, WrongSizedFlagsGiveNothing) {
    std::vector<CellBounds> rects{{{0, 0}, {1, 1}}};
    MergeCellsIntoRects({{0, 0}, {2, 2}}, std::vector<bool>(3, true), rects);
    EXPECT_TRUE(rects.empty());
}

// --- The collider over a tilemap -----------------------------------------------------------------

// A 12 x 9 room: walls all round, floor inside, placed at `origin` in the world. With boxes of at
// most 8 cells, its walls are six boxes: 8 + 4 along the bottom and the top, 7 up each side.
struct Room {
    PhysicsScene t;
    Entity* walls;
    Tilemap* map;
    TilemapCollider2D* collider;
    std::shared_ptr<const Tile> wall = Tile::Make("Wall", "walls:0", TileColliderType::Grid);
    std::shared_ptr<const Tile> floor = Tile::Make("Floor", "floor:0");
    static constexpr int W = 12, H = 9;

    explicit Room(Vec2 origin = {}) {
        walls = t.scene().CreateEntity("Walls");
        walls->SetPosition(origin);
        walls->SetLayer(Layers::Obstacles);
        map = walls->AddComponent<Tilemap>();
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                map->SetTile({x, y}, x == 0 || y == 0 || x == W - 1 || y == H - 1 ? TilePtr(wall) : TilePtr(floor));
        collider = walls->AddComponent<TilemapCollider2D>();
    }
};

TEST(TilemapCollider, WalledRoomIsFewBoxesHitWhereTheWallsAre) {
    Vec2 o{100, -50};
    Room room(o);
    PhysicsWorld& w = room.t.physics();
    EXPECT_EQ(room.collider->shapeCount(), 6);
    LayerMask m = Layers::Mask(Layers::Obstacles);
    for (int y = 0; y < Room::H; ++y)
        for (int x = 0; x < Room::W; ++x) {
            bool isWall = x == 0 || y == 0 || x == Room::W - 1 || y == Room::H - 1;
            // Cell centres keep the probes off the cell borders, where wall and floor meet.
            EXPECT_EQ(w.OverlapPoint(o + Vec2i{x, y}.Centre(), m) != nullptr, isWall) << x << "," << y;
        }
    // From the middle of the room to the right: the inner face of the right wall, x = 11.
    RaycastHit2D hit = w.Raycast(o + Vec2{6, 4.5f}, {1, 0}, 20, m);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, room.collider);
    EXPECT_NEAR(hit.point.x, o.x + 11.f, 1e-4f);
    EXPECT_NEAR(hit.distance, 5.f, 1e-4f);
    // A ray up the left wall's column crosses three of its boxes; the collider is reported once.
    std::vector<RaycastHit2D> all;
    EXPECT_EQ(w.RaycastAll(o + Vec2{0.5f, -1}, {0, 1}, 20, m, all), 1);
    // A floor cell next to the wall is free for a cell-sized box.
    EXPECT_FALSE(w.OverlapBox(o + Vec2{1.5f, 4.5f}, {1, 1}, 0, m));
}

TEST(TilemapCollider, StopsADynamicBody) {
    Room room;
    Entity* ball = room.t.Circle("Ball", {6, 4.5f}, 0.4f);
    auto* rb = PhysicsScene::Body(ball, RigidbodyType2D::Dynamic);
    for (int i = 0; i < 100; ++i) {
        // Set anew before each step, so that the ball keeps pushing down after contact. The bottom
        // wall's top is y = 1 and the radius 0.4, so the centre rests near 1.4.
        rb->SetVelocity({0, -6});
        room.t.StepPhysics();
    }
    EXPECT_NEAR(ball->position().y, 1.4f, 0.02f);
}

TEST(TilemapCollider, RebuildsWhenTheMapChanges) {
    Room room;
    PhysicsWorld& w = room.t.physics();
    LayerMask m = Layers::Mask(Layers::Obstacles);
    ASSERT_TRUE(w.OverlapPoint({11.5f, 4.5f}, m));
    room.map->SetTile({11, 4}, room.floor);  // a doorway in the right wall
    EXPECT_FALSE(w.OverlapPoint({11.5f, 4.5f}, m)) << "seen by the next query, same frame";
    EXPECT_TRUE(w.OverlapPoint({11.5f, 5.5f}, m));
    // The right column holds cells y = 1 to 7; without y = 4 it leaves 1 to 3 and 5 to 7, so six
    // boxes become seven.
    EXPECT_EQ(room.collider->shapeCount(), 7) << "the right column splits in two";
    room.map->SetTile({11, 4}, room.wall);  // walled up again
    room.t.StepPhysics();
    EXPECT_EQ(room.collider->shapeCount(), 6);
    room.map->ClearAllTiles();
    room.t.StepPhysics();
    EXPECT_EQ(room.collider->shapeCount(), 0);
    EXPECT_FALSE(w.OverlapPoint({0.5f, 0.5f}, m));
}

TEST(TilemapCollider, WithoutATilemapWarnsAndHasNoShapes) {
    LogCapture log;
    PhysicsScene t;
    Entity* e = t.scene().CreateEntity("Bare");
    auto* c = e->AddComponent<TilemapCollider2D>();
    // Two steps, so that a warning repeated per step would raise the count above 1.
    t.StepPhysics(2);
    EXPECT_EQ(c->shapeCount(), 0);
    EXPECT_TRUE(log.Contains("TilemapCollider2D on \"Bare\"", LogLevel::Warning));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1) << "said once, not every step";
    // A tilemap added later is picked up.
    auto* map = e->AddComponent<Tilemap>();
    map->SetTile({0, 0}, Tile::Make("Wall", "w", TileColliderType::Grid));
    t.StepPhysics();
    EXPECT_EQ(c->shapeCount(), 1);
}

}  // namespace
