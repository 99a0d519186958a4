// The search reads a dense copy of the walkable cells: it must follow every change of the set,
// made by the manager or straight on the set, and cope with starts far outside the room.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "GridFixture.h"
#include "pathfinding/CellSet.h"
#include "pathfinding/TileMapAStar.h"

using namespace ff;
using ff::test::GridFixture;

namespace {

using Path = std::vector<Vec2i>;

class DenseGridTest : public GridFixture {
protected:
    // Uses cell centres, so neither end lies on an edge, where a position counts as part of the
    // cell to the left or below.
    static std::optional<Path> Find(Vec2i from, Vec2i to) { return TileMapAStar::FindPath(from.Centre(), to.Centre()); }
};

// Runs each operation on a fresh two-cell set and compares its version before and after. A change
// that kept the old version would go unnoticed by a reader that compares versions.
TEST(CellSetVersion, EveryChangeGivesANewVersionAndReadsKeepIt) {
    struct Case {
        const char* what;
        std::function<void(CellSet&)> act;
        bool changes;
    };
    const std::vector<Case> cases = {
        {"insert", [](CellSet& s) { s.insert({9, 9}); }, true},
        {"emplace", [](CellSet& s) { s.emplace(Vec2i{9, 9}); }, true},
        {"insert a range", [](CellSet& s) {
             const Vec2i more[] = {{7, 7}, {8, 8}};
             s.insert(std::begin(more), std::end(more));
         }, true},
        {"erase a cell", [](CellSet& s) { s.erase(Vec2i{1, 0}); }, true},
        {"erase at an iterator", [](CellSet& s) { s.erase(s.begin()); }, true},
        {"clear", [](CellSet& s) { s.clear(); }, true},
        {"assign a copy", [](CellSet& s) { s = CellSet{{4, 4}}; }, true},
        {"assign through a pointer", [](CellSet& s) {
             CellSet* p = &s;
             *p = CellSet{};
         }, true},
        {"swap", [](CellSet& s) {
             CellSet other{{5, 5}};
             s.swap(other);
         }, true},
        {"read", [](CellSet& s) {
             (void)s.contains({0, 0});
             (void)s.size();
             (void)s.count({1, 0});
             // Being copied from is a read too: the source keeps its version.
             CellSet copy = s;
             (void)copy;
         }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CellSet s{{0, 0}, {1, 0}};
        const uint64_t before = s.version();
        c.act(s);
        EXPECT_EQ(s.version() != before, c.changes);
    }
    CellSet a, b;
    EXPECT_NE(a.version(), b.version()) << "versions are unique among sets";
    EXPECT_NE(a.version(), 0u);
}

// The wall fills (1,1) to (3,1), so the only crossings are (2,0) below and (2,2) above. The edits
// come between searches, with no rebuild of the room.
TEST_F(DenseGridTest, CellsAddedOrTakenStraightOnTheSetAreSeenByTheNextSearch) {
    Build({".....",
           ".###.",
           "....."});
    ASSERT_TRUE(Find({0, 1}, {4, 1}));
    // Close both ways round the wall: no path.
    grid->mapWalkDic.erase({2, 0});
    grid->mapWalkDic.erase({2, 2});
    EXPECT_FALSE(Find({0, 1}, {4, 1}));
    grid->mapWalkDic.insert({2, 2});
    // The way over is (0,1), (0,2), (1,2), (2,2), (3,2), (4,2), (4,1). A direct step from (0,1) to
    // (1,2) is refused because the corner cell (1,1) is wall.
    auto over = Find({0, 1}, {4, 1});
    ASSERT_TRUE(over);
    EXPECT_EQ(over->size(), 7u) << "over the top through (2,2)";
    // Taken again through the manager.
    grid->WallTileExitSetup({2, 2}, false);
    EXPECT_FALSE(Find({0, 1}, {4, 1}));
    // Cells beyond the room's bounds join the walkable set and carry a path.
    grid->mapWalkDic.insert({10, 10});
    grid->mapWalkDic.insert({11, 11});
    grid->mapWalkDic.insert({10, 11});
    auto far = Find({10, 10}, {11, 11});
    ASSERT_TRUE(far);
    EXPECT_EQ(far->size(), 3u) << "no corner cut past the missing (11,10)";
}

TEST_F(DenseGridTest, StartsFarOutsideTheRoomFindNothingAndBreakNothing) {
    Build({"...",
           "..."});
    // None of these starts touches a walkable cell: even (-2,0) reaches only x = -1, while the
    // floor begins at x = 0. The goal is walkable, so the failure comes from the start.
    for (Vec2i start : {Vec2i{-100, -100}, Vec2i{100, 0}, Vec2i{1, 1000}, Vec2i{-2, 0}}) {
        SCOPED_TRACE(std::to_string(start.x) + "," + std::to_string(start.y));
        EXPECT_FALSE(Find(start, {2, 1}));
        // At most the start itself is expanded, since it adds nothing to the open list.
        EXPECT_LT(grid->search().expansions(), 2);
    }
    // Next to the room a start outside it still steps in.
    EXPECT_TRUE(Find({-1, 1}, {2, 1}));
    EXPECT_TRUE(Find({1, 1}, {2, 0})) << "and searches from inside work after those";
}

TEST_F(DenseGridTest, ANewRoomOfAnotherSizeReplacesTheOldGrid) {
    Build({"..........",
           ".........."});
    ASSERT_TRUE(Find({0, 0}, {9, 1}));
    // Painting only sets tiles, so the old room stays on the layers until they are cleared.
    ground->ClearAllTiles();
    walls->ClearAllTiles();
    Build({"...",
           ".#.",
           "..."},
          {20, 20});
    EXPECT_FALSE(Find({0, 0}, {9, 1})) << "the old room's cells are gone";
    // With (21,21) walled, the path climbs to y = 22, crosses and comes down: five cells.
    auto p = Find({20, 21}, {22, 21});
    ASSERT_TRUE(p);
    EXPECT_EQ(p->size(), 5u);
}

}  // namespace
