// Enemies re-plan twice a second each: once warmed up, a search must not touch the heap.
#include <cstdlib>
#include <new>

#include <gtest/gtest.h>

#include "AgentRoom.h"
#include "GridFixture.h"
#include "pathfinding/TileMapAStar.h"

// GCC sees the replaced operators' malloc and free inlined into library code and misreads them.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
bool counting = false;
long allocations = 0;
}  // namespace

void* operator new(std::size_t size) {
    if (counting) ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace ff;
using SearchAllocationTest = ff::test::GridFixture;

TEST_F(SearchAllocationTest, AWarmSearchAllocatesNothing) {
    std::vector<std::string> art(20, std::string(30, '.'));
    for (int y = 5; y < 15; ++y) art[size_t(y)][15] = '#';  // a wall to go around
    Build(art);

    std::vector<Vec2i> cells;
    std::vector<Vec2> points;
    const Vec2 from{8.5f, 10.5f}, to{22.5f, 9.5f}, sameCell{8.9f, 10.1f};
    ASSERT_TRUE(TileMapAStar::FindPath(from, to, cells));
    ASSERT_TRUE(TileMapAStar::FindPathFloat(from, to, points));

    allocations = 0;
    counting = true;
    bool found = TileMapAStar::FindPath(from, to, cells);
    bool foundFloat = TileMapAStar::FindPathFloat(from, to, points);
    bool unreachable = TileMapAStar::FindPath(from, sameCell, cells);  // runs to the expansion limit
    counting = false;

    EXPECT_TRUE(found);
    EXPECT_TRUE(foundFloat);
    EXPECT_FALSE(unreachable);
    EXPECT_EQ(grid->search().expansions(), AStarSearch::kExpansionLimit + 1);
    EXPECT_EQ(allocations, 0);
}

TEST(AgentAllocationTest, FollowingAndPlanningAgainAllocateNothing) {
    ff::test::AgentRoom room;
    room.Build({"############",  //
                "#..........#",  //
                "#....#.....#",  //
                "#....#.....#",  //
                "#....#.....#",  //
                "#..........#",  //
                "############"});
    Entity* enemy = room.AddEnemy({3.5f, 3.5f});
    auto* agent = enemy->GetComponent<AStarAgent>();
    room.Step();
    const Vec2 behindWall{7.5f, 3.5f}, inSight{2.5f, 1.5f}, otherSide{8.5f, 2.5f};
    agent->SeekPoint(inSight, 1.f);
    room.Step();  // a two-point path: longer ones must fit the storage reserved at creation
    ASSERT_EQ(agent->path.size(), 2u);

    allocations = 0;
    counting = true;
    for (Vec2 goal : {behindWall, inSight, otherSide, behindWall}) {
        agent->SeekOver();
        agent->SeekPoint(goal, 1.f);
        for (int frame = 0; frame < 40; ++frame) agent->Update();  // plans, follows, plans again
    }
    counting = false;
    EXPECT_EQ(agent->pathFindState, AStarAgent::PathFindState::Found);
    EXPECT_EQ(allocations, 0);
}

}  // namespace
