/*
 * Checks the grid search from the outside: rooms are painted from text, paths are asked for
 * between positions or cells, and the results are compared as text with exact expected routes. The
 * static search calls work on the fixture's manager, whose search object also keeps the expansion
 * count that several tests read straight after a query. Small rooms pin single rules such as
 * corners, ties, limits and odd starts or goals. At the end a simple reference search answers the
 * same random queries, and both must give the same path.
 */
#include <cmath>
#include <optional>
#include <random>

#include <gtest/gtest.h>

#include "GridFixture.h"
#include "pathfinding/TileMapAStar.h"

using namespace ff;
using ff::test::GridFixture;

namespace {

using Path = std::vector<Vec2i>;

// A missing path reads "none" and an empty one reads "", so the two can't be confused in a
// comparison.
std::string Show(const std::optional<Path>& p) {
    if (!p) return "none";
    std::string s;
    for (Vec2i c : *p) s += "(" + std::to_string(c.x) + "," + std::to_string(c.y) + ")";
    return s;
}

class TileMapAStarTest : public GridFixture {
protected:
    static std::optional<Path> Find(Vec2i from, Vec2i to) {
        return TileMapAStar::FindPath(from.Centre(), to.Centre());
    }
    // Belongs to the latest search, so read it before running another.
    int Expansions() { return grid->search().expansions(); }
};

// A cell n covers the positions above n up to and including n + 1 on each axis. So y = 2.0 falls
// in cell 1, and 0.0 falls in cell -1.
TEST(TileMapAStarConversion, PositionToCellAndBack) {
    struct Case {
        Vec2 position;
        Vec2i cell;
    };
    const Case cases[] = {
        {{-0.5f, 2.0f}, {-1, 1}},  // on a lower edge: the cell below
        {{3.0f, 0.5f}, {2, 0}},    // on a left edge: the cell to the left
        {{3.01f, 0.99f}, {3, 0}},
        {{0.0f, 0.0f}, {-1, -1}},
        {{1e-6f, -1e-6f}, {0, -1}},  // just inside, not rounded away
        {{-1.0f, -2.5f}, {-2, -3}},
        {{-0.999f, 7.5f}, {-1, 7}},
    };
    for (const Case& k : cases) {
        Vec2i got = TileMapAStar::V3ToV3Int(k.position);
        EXPECT_EQ(got, k.cell) << k.position.x << "," << k.position.y << " gave " << got.x << "," << got.y;
    }
    EXPECT_EQ(TileMapAStar::V3IntToV3({-1, 1}), (Vec2{-0.5f, 1.5f}));
    for (Vec2i c : {Vec2i{-7, 3}, Vec2i{0, 0}, Vec2i{12, -40}})
        EXPECT_EQ(TileMapAStar::V3ToV3Int(TileMapAStar::V3IntToV3(c)), c);
}

TEST_F(TileMapAStarTest, ANeighbouringGoalIsOneStep) {
    Build({"...",
           "...",
           "..."});
    for (Vec2i goal : {Vec2i{1, 2}, Vec2i{2, 1}, Vec2i{2, 2}, Vec2i{0, 0}}) {
        EXPECT_EQ(Show(Find({1, 1}, goal)), Show(Path{{1, 1}, goal}));
        // Both positions are off centre but inside their cells: (1.2, 1.9) lies in (1,1), and the
        // goal's offsets of 0.7 and 0.1 stay within the goal cell.
        const Vec2 start{1.2f, 1.9f}, end{goal.x + 0.7f, goal.y + 0.1f};
        auto points = TileMapAStar::FindPathFloat(start, end);
        ASSERT_TRUE(points);
        EXPECT_EQ(*points, (std::vector<Vec2>{start, end})) << "the exact positions, not the centres";
    }
}

// The start is closed by the first expansion and closed cells are skipped, so it is never found
// again as a goal. The search then spreads until something else stops it; 144 open cells are
// enough to reach the limit.
TEST_F(TileMapAStarTest, StartAndGoalInOneCellHaveNoPath) {
    Build(std::vector<std::string>(12, std::string(12, '.')));
    EXPECT_FALSE(TileMapAStar::FindPath({2.2f, 1.2f}, {2.8f, 1.7f}));
    EXPECT_EQ(Expansions(), AStarSearch::kExpansionLimit + 1) << "it gives up at the limit";

    // The larger floor is still painted, but the new corners cut the grid down to one cell.
    Build({"."});
    EXPECT_FALSE(Find({0, 0}, {0, 0}));
    EXPECT_EQ(Expansions(), 1) << "it gives up when nothing is left open";
}

TEST_F(TileMapAStarTest, AGoalThatCannotBeWalkedOnHasNoPath) {
    Build({"....",
           ".#..",
           "...."});
    Obstacle({3, 0});
    // The rock was added after the room was read, so the grid learns of it only through this call.
    grid->MapWalkDicRemoveColliders();
    EXPECT_FALSE(Find({0, 0}, {1, 1})) << "a wall";
    EXPECT_FALSE(Find({0, 0}, {3, 0})) << "under an obstacle";
    EXPECT_FALSE(Find({0, 0}, {-1, 0})) << "outside the room";
    EXPECT_FALSE(TileMapAStar::FindPathFloat({0.5f, 0.5f}, {1.5f, 1.5f}));
    EXPECT_TRUE(Find({0, 0}, {2, 1}));
}

TEST_F(TileMapAStarTest, NoGridNoPath) {
    EXPECT_FALSE(Find({0, 0}, {1, 0})) << "a manager before its first room";
    // Destroys the component behind `grid` as well, so the rest of the test must not use that
    // pointer.
    scene().DestroyImmediate(grid->entity());
    ASSERT_EQ(AStarManager::Instance.get(), nullptr);
    EXPECT_FALSE(Find({0, 0}, {1, 0}));
    // Filled beforehand, so that an untouched output would show.
    std::vector<Vec2> kept{{1, 1}};
    EXPECT_FALSE(TileMapAStar::FindPathFloat({0.5f, 0.5f}, {1.5f, 0.5f}, kept));
    EXPECT_TRUE(kept.empty()) << "a failed search leaves no stale path behind";
}

TEST_F(TileMapAStarTest, ADiagonalNeverCutsPastABlockedCorner) {
    struct Case {
        const char* name;
        std::vector<std::string> art;
        const char* path;
    };
    const Case cases[] = {
        {"wall beside", {"..", ".#"}, "(0,0)(0,1)(1,1)"},
        {"wall above", {"#.", ".."}, "(0,0)(1,0)(1,1)"},
        {"both blocked", {"#.", ".#"}, "none"},
        {"corners open", {"..", ".."}, "(0,0)(1,1)"},
    };
    for (const Case& k : cases) {
        // Painting '.' doesn't remove a wall. Without clearing, the wall at (1,0) from the first
        // case would still block the second, which expects to pass through it.
        ground->ClearAllTiles();
        walls->ClearAllTiles();
        Build(k.art);
        EXPECT_EQ(Show(Find({0, 0}, {1, 1})), k.path) << k.name;
    }
}

TEST_F(TileMapAStarTest, OpenFloorIsCrossedDiagonally) {
    Build({".....",
           ".....",
           ".....",
           ".....",
           "....."});
    // From (0,0), the diagonal to (1,1) has f = 1.4 + 4 = 5.4, while a straight step has 1 + 5 =
    // 6, so the diagonal is expanded first.
    EXPECT_EQ(Show(Find({0, 0}, {3, 3})), "(0,0)(1,1)(2,2)(3,3)");
    EXPECT_EQ(Show(Find({0, 0}, {4, 2})), "(0,0)(1,1)(2,2)(3,2)(4,2)");
}

TEST_F(TileMapAStarTest, PathsGoAroundWalls) {
    Build({"......",
           "..#...",
           "..#...",
           "..#...",
           "......"});
    auto path = Find({0, 2}, {4, 2});
    ASSERT_TRUE(path) << "around the wall";
    for (Vec2i c : *path) EXPECT_TRUE(grid->CanWalk(c));
    // Checks the rules for every step separately from the exact route: one cell at a time, no
    // standing still, and both corner cells open on a diagonal.
    for (size_t i = 1; i < path->size(); ++i) {
        Vec2i d = (*path)[i] - (*path)[i - 1];
        EXPECT_LE(std::abs(d.x), 1);
        EXPECT_LE(std::abs(d.y), 1);
        EXPECT_FALSE(d.x == 0 && d.y == 0);
        if (d.x != 0 && d.y != 0) {
            Vec2i from = (*path)[i - 1];
            EXPECT_TRUE(grid->CanWalk({from.x + d.x, from.y}) && grid->CanWalk({from.x, from.y + d.y}));
        }
    }
    // The room is the same above and below y = 2, so both ways round cost the same and the tie
    // order picks the top.
    EXPECT_EQ(Show(path), "(0,2)(1,3)(1,4)(2,4)(3,4)(4,3)(4,2)");
}

// Equal f: the node found first is expanded first, and up, down, left, right come in that order.
TEST_F(TileMapAStarTest, TiesGoToTheNodeFoundFirst) {
    struct Case {
        const char* name;
        std::vector<std::string> art;
        Vec2i from, to;
        const char* path;
    };
    // In the first case (0,2) and (0,0) both get f = 1 + 3 = 4. The two sides then advance in
    // turn, with the top one step ahead, so it reaches the goal first.
    const Case cases[] = {
        {"over the top before underneath", {"...", ".#.", "..."}, {0, 1}, {2, 1}, "(0,1)(0,2)(1,2)(2,2)(2,1)"},
        {"left before right", {"...", ".#.", "..."}, {1, 0}, {1, 2}, "(1,0)(0,0)(0,1)(0,2)(1,2)"},
    };
    for (const Case& k : cases) {
        Build(k.art);
        EXPECT_EQ(Show(Find(k.from, k.to)), k.path) << k.name;
    }
}

TEST_F(TileMapAStarTest, TheSearchGivesUpAfter101Expansions) {
    Build({std::string(110, '.')});
    // Expanding cell x finds cell x + 1, so cells 0 to 100 must be expanded to find 101. The goal
    // at 102 would need one expansion more.
    auto reachable = Find({0, 0}, {101, 0});  // needs exactly 101 expansions
    ASSERT_TRUE(reachable);
    EXPECT_EQ(reachable->size(), 102u);
    EXPECT_EQ(Expansions(), 101);
    EXPECT_FALSE(Find({0, 0}, {102, 0})) << "one more and it is out of reach";
}

TEST_F(TileMapAStarTest, AWalledOffGoalHasNoPath) {
    Build({"..#..",
           "..#..",
           "..#.."});
    // Only the six cells left of the wall can be expanded.
    EXPECT_FALSE(Find({0, 0}, {4, 2}));
    EXPECT_LT(Expansions(), AStarSearch::kExpansionLimit) << "the open list ran out first";
}

TEST_F(TileMapAStarTest, TheStartMayStandInAWall) {
    Build({"#..",
           "..."});
    // Only the goal has to be walkable; the start's own cell isn't checked.
    EXPECT_EQ(Show(Find({0, 1}, {2, 1})), "(0,1)(1,1)(2,1)");
}

TEST_F(TileMapAStarTest, WorldPathsRunThroughCellCentres) {
    Build({"....",
           ".##.",
           "...."});
    const Vec2 start{0.1f, 1.9f}, end{3.9f, 1.1f};
    auto cells = TileMapAStar::FindPath(start, end);
    auto points = TileMapAStar::FindPathFloat(start, end);
    ASSERT_TRUE(cells && points);
    ASSERT_EQ(points->size(), cells->size());
    // Makes sure there is at least one inner point for the loop below to check.
    ASSERT_GE(points->size(), 3u);
    EXPECT_EQ(points->front(), start);
    EXPECT_EQ(points->back(), end);
    for (size_t i = 1; i + 1 < points->size(); ++i) EXPECT_EQ((*points)[i], (*cells)[i].Centre());
}

// The search written the plain way: lists searched linearly, the open list kept in
// order of addition. The pooled search must agree with it exactly.
std::optional<Path> PlainSearch(const AStarManager& g, Vec2i start, Vec2i end, int& expansions) {
    // The parent is an index into the node list, -1 for the start. An index stays valid when the
    // list grows, where a pointer might not.
    struct Node {
        Vec2i pos;
        int parent;
        float f, g, h;
    };
    expansions = 0;
    if (!g.CanWalk(end)) return std::nullopt;
    std::vector<Node> all{{start, -1, 0, 0, 0}};
    std::vector<int> open{0}, closed;
    for (;;) {
        if (expansions > 100 || g.mapWalkDic.empty() || open.empty()) return std::nullopt;
        size_t best = 0;
        // The strict comparison keeps the earliest node among equal f, and erasing from the middle
        // preserves the order of the rest.
        for (size_t i = 1; i < open.size(); ++i)
            if (all[size_t(open[i])].f < all[size_t(open[best])].f) best = i;
        const int cur = open[best];
        open.erase(open.begin() + long(best));
        closed.push_back(cur);
        const Vec2i at = all[size_t(cur)].pos;
        std::vector<Vec2i> around;
        // This order decides ties, so it must match the pooled search: up, down, left, right, then
        // the diagonals.
        for (Vec2i d : {Vec2i{0, 1}, Vec2i{0, -1}, Vec2i{-1, 0}, Vec2i{1, 0}, Vec2i{1, 1}, Vec2i{1, -1}, Vec2i{-1, -1},
                        Vec2i{-1, 1}})
            if (g.CanWalk(at + d)) around.push_back(at + d);
        ++expansions;
        for (Vec2i n : around) {
            bool isClosed = false;
            for (int c : closed) isClosed = isClosed || all[size_t(c)].pos == n;
            if (isClosed) continue;
            const bool diagonal = std::abs(n.x - at.x) + std::abs(n.y - at.y) >= 2;
            if (diagonal && !(g.CanWalk({at.x, n.y}) && g.CanWalk({n.x, at.y}))) continue;
            const float newG = all[size_t(cur)].g + (diagonal ? 1 * 1.4f : 1.f);
            int inOpen = -1;
            for (int o : open)
                if (all[size_t(o)].pos == n) inOpen = o;
            if (inOpen >= 0) {
                Node& o = all[size_t(inOpen)];
                // A cheaper way updates the node in place, so it keeps its position in the open
                // list and its rank in ties.
                if (newG < o.g) {
                    o.g = newG;
                    o.f = newG + o.h;
                    o.parent = cur;
                }
                continue;
            }
            // The goal ends the search when it is first found, not when it is expanded, so the
            // path isn't always the cheapest. Following the parents gives it backwards, hence the
            // reversal.
            if (n == end) {
                Path p{end};
                for (int k = cur; k >= 0; k = all[size_t(k)].parent) p.push_back(all[size_t(k)].pos);
                return Path(p.rbegin(), p.rend());
            }
            // Counts 2 for a diagonal that costs 1.4, so it can overestimate the distance left.
            const float h = float(std::abs(n.x - end.x) + std::abs(n.y - end.y));
            all.push_back({n, cur, newG + h, newG, h});
            open.push_back(int(all.size()) - 1);
        }
    }
}

TEST_F(TileMapAStarTest, AgreesWithThePlainSearchOnRandomRooms) {
    const int width = 24, height = 16;
    int found = 0, failed = 0;
    for (unsigned seed = 1; seed <= 40; ++seed) {
        std::mt19937 rng(seed);
        std::vector<std::string> art(size_t(height), std::string(size_t(width), '.'));
        // Seeds 1, 2, 3 and 4 give 20, 30, 40 and 10 percent walls, and then the cycle repeats.
        const unsigned wallPercent = 10 + seed % 4 * 10;
        for (auto& row : art)
            for (char& c : row)
                if (rng() % 100 < wallPercent) c = '#';
        ground->ClearAllTiles();
        walls->ClearAllTiles();
        Build(art);
        for (int q = 0; q < 25; ++q) {
            // Taking the generator's raw values with % gives the same rooms and queries on every
            // platform, which library distributions don't promise. Braces also fix the order: x is
            // drawn before y.
            const Vec2i from{int(rng() % width), int(rng() % height)};
            const Vec2i to{int(rng() % width), int(rng() % height)};
            int plainExpansions = 0;
            auto expected = PlainSearch(*grid, from, to, plainExpansions);
            auto got = Find(from, to);
            ASSERT_EQ(Show(got), Show(expected)) << "seed " << seed << " query " << q;
            // For a goal that can't be walked on, the plain search returns with a count of 0, so
            // the counts are compared only for walkable goals.
            if (grid->CanWalk(to)) {
                ASSERT_EQ(Expansions(), plainExpansions) << "seed " << seed << " query " << q;
            }
            (got ? found : failed)++;
        }
    }
    // Of the 1000 queries, enough must end each way, or the agreement would prove little.
    EXPECT_GT(found, 200) << "the rooms must give paths to compare";
    EXPECT_GT(failed, 50) << "and failures";
}

}  // namespace
