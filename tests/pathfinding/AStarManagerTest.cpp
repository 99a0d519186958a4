#include <gtest/gtest.h>

#include <algorithm>

#include "GridFixture.h"
#include "pathfinding/PathfindingComponents.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/templates/ComponentRegistry.h"

using namespace ff;
using ff::test::GridFixture;

namespace {

struct Membership {
    bool ground, wallsTile, walk, wallsSeed, groundSeed, shadow;
};

std::string Describe(const AStarManager& g, Vec2i c) {
    Membership m{g.groundTileDic.contains(c), g.wallsTileDic.contains(c), g.mapWalkDic.contains(c),
                 g.wallsSeedDic.contains(c), g.groundSeedDic.contains(c), g.shadowTileDict.contains(c)};
    std::string s;
    s += m.ground ? "ground " : "";
    s += m.wallsTile ? "wallsTile " : "";
    s += m.walk ? "walk " : "";
    s += m.wallsSeed ? "wallsSeed " : "";
    s += m.groundSeed ? "groundSeed " : "";
    s += m.shadow ? "shadow " : "";
    return s.empty() ? "-" : s.substr(0, s.size() - 1);
}

using AStarManagerTest = GridFixture;

TEST_F(AStarManagerTest, SetMapSortsEveryCellIntoItsSets) {
    Build({"WS..",
           "#..s",
           ".. .",
           "...."});
    struct Case {
        Vec2i cell;
        const char* sets;
    };
    const Case cases[] = {
        {{0, 3}, "-"},                              // wall without floor: in no set
        {{1, 3}, "ground wallsTile shadow"},        // wall with shadow: no wall candidate
        {{0, 2}, "ground wallsTile wallsSeed"},     // plain wall
        {{1, 2}, "ground walk"},                    // at the foot of a shadow: no floor candidate
        {{2, 2}, "ground walk groundSeed"},
        {{3, 2}, "ground walk groundSeed shadow"},  // a shadow over bare floor stays walkable
        {{3, 1}, "ground walk"},                    // at the foot of that shadow
        {{2, 1}, "-"},                              // nothing painted
        {{0, 0}, "ground walk groundSeed"},
    };
    for (const Case& k : cases) EXPECT_EQ(Describe(*grid, k.cell), k.sets) << k.cell.x << "," << k.cell.y;
    EXPECT_EQ(grid->groundTileMap.get(), ground);
    EXPECT_EQ(grid->groundTileDic.size(), 14u);
    EXPECT_EQ(grid->mapWalkDic.size(), 12u);
}

TEST_F(AStarManagerTest, OnlyCellsBetweenTheCornersAreRead) {
    Paint({".......",
           ".......",
           ".......",
           ".......",
           "......."},
          {-3, -2});
    grid->SetMap(ground, walls, shadow, {-2, 1}, {2, -1});
    EXPECT_EQ(grid->mapWalkDic.size(), 15u);
    for (Vec2i inside : {Vec2i{-2, 1}, Vec2i{2, 1}, Vec2i{-2, -1}, Vec2i{2, -1}, Vec2i{0, 0}})
        EXPECT_TRUE(grid->CanWalk(inside)) << inside.x << "," << inside.y;
    for (Vec2i outside : {Vec2i{-3, 0}, Vec2i{3, 0}, Vec2i{0, 2}, Vec2i{0, -2}, Vec2i{3, 2}, Vec2i{-3, -2}}) {
        EXPECT_FALSE(grid->CanWalk(outside)) << outside.x << "," << outside.y;
        EXPECT_EQ(Describe(*grid, outside), "-");
    }
}

TEST_F(AStarManagerTest, ANewRoomReplacesTheLastOne) {
    Build({"S#",
           ".."});
    grid->WallTileExitSetup({0, 0}, true);
    ground->ClearAllTiles();
    walls->ClearAllTiles();
    shadow->ClearAllTiles();
    Paint({"..."}, {5, 5});
    grid->SetMap(ground, walls, shadow, {5, 5}, {7, 5});
    for (const CellSet* set : {&grid->groundTileDic, &grid->mapWalkDic, &grid->groundSeedDic})
        EXPECT_EQ(*set, (CellSet{{5, 5}, {6, 5}, {7, 5}}));
    EXPECT_TRUE(grid->wallsTileDic.empty());
    EXPECT_TRUE(grid->wallsSeedDic.empty());
    EXPECT_TRUE(grid->shadowTileDict.empty());
}

// Placements draw cells by their index in these sets, so a room must list its cells in the same
// order whichever room was read before it; otherwise one seed would not always give one room.
TEST_F(AStarManagerTest, ARoomListsItsCellsInOneOrderWhateverCameBefore) {
    Paint(std::vector<std::string>(40, std::string(60, '.')), {-30, -20});
    grid->SetMap(ground, walls, shadow, {-30, 19}, {29, -20});  // a big room first
    grid->SetMap(ground, walls, shadow, {0, 4}, {6, 0});
    auto* fresh = scene().CreateEntity("Fresh")->AddComponent<AStarManager>();
    fresh->SetMap(ground, walls, shadow, {0, 4}, {6, 0});
    using List = std::vector<Vec2i>;
    EXPECT_EQ(List(grid->groundSeedDic.begin(), grid->groundSeedDic.end()),
              List(fresh->groundSeedDic.begin(), fresh->groundSeedDic.end()));
    EXPECT_EQ(List(grid->mapWalkDic.begin(), grid->mapWalkDic.end()),
              List(fresh->mapWalkDic.begin(), fresh->mapWalkDic.end()));
}

// A random walk picks its goal by index. A hash set's own order differs between standard
// libraries (the desktop's and the web build's), so the pick goes by (x, y) order instead.
TEST_F(AStarManagerTest, AWalkableCellByIndexGoesInCellOrderAndFollowsChanges) {
    Build({"...",
           ". .",
           "..."});
    std::vector<Vec2i> want(grid->mapWalkDic.begin(), grid->mapWalkDic.end());
    std::sort(want.begin(), want.end());
    ASSERT_EQ(want.size(), 8u);
    EXPECT_EQ(want.front(), Vec2i(0, 0));
    for (size_t i = 0; i < want.size(); ++i) EXPECT_EQ(grid->WalkCellAt(int(i)), want[i]) << i;
    // A cell taken out (a walled doorway) and a new one put in: the order is made again.
    grid->mapWalkDic.erase({0, 0});
    grid->mapWalkDic.insert({-1, 5});
    EXPECT_EQ(grid->WalkCellAt(0), Vec2i(-1, 5));
    EXPECT_EQ(grid->WalkCellAt(1), Vec2i(0, 1));
    EXPECT_EQ(grid->WalkCellAt(7), Vec2i(2, 2));
}

TEST_F(AStarManagerTest, MissingWallAndShadowLayersCountAsEmpty) {
    Paint({"#S"});
    grid->SetMap(ground, nullptr, nullptr, {0, 0}, {1, 0});
    EXPECT_EQ(grid->mapWalkDic, (CellSet{{0, 0}, {1, 0}}));
    EXPECT_TRUE(grid->shadowTileDict.empty());
}

TEST_F(AStarManagerTest, NoFloorLayerLeavesAnEmptyGridAndSaysSo) {
    Build({"..."});
    LogCapture log;
    grid->SetMap(nullptr, walls, shadow, leftUp, rightDown);
    EXPECT_TRUE(log.Contains("no floor tilemap", LogLevel::Error));
    EXPECT_TRUE(grid->mapWalkDic.empty());
    EXPECT_TRUE(grid->groundTileDic.empty());
    grid->GroundSeedDicRemoveColliders();  // no floor layer, no "Colliders": nothing to do
}

TEST_F(AStarManagerTest, ObstaclesUnderCollidersTakeCellsOutOneSetAtATime) {
    Build({"....",
           "...."});
    Obstacle({1, 1});
    Obstacle({2, 1}, nullptr, Layers::Default);  // not an obstacle
    Obstacle({3, 0}, scene().CreateEntity("Elsewhere"));  // every obstacle counts once "Colliders" has any

    grid->GroundSeedDicRemoveColliders();
    EXPECT_FALSE(grid->groundSeedDic.contains({1, 1}));
    EXPECT_FALSE(grid->groundSeedDic.contains({3, 0}));
    EXPECT_TRUE(grid->groundSeedDic.contains({2, 1}));
    EXPECT_EQ(grid->groundSeedDic.size(), 6u);
    EXPECT_EQ(grid->mapWalkDic.size(), 8u) << "walkable cells wait for their own pass";

    grid->MapWalkDicRemoveColliders();
    EXPECT_FALSE(grid->CanWalk({1, 1}));
    EXPECT_FALSE(grid->CanWalk({3, 0}));
    EXPECT_TRUE(grid->CanWalk({2, 1}));
    EXPECT_EQ(grid->mapWalkDic.size(), 6u);
}

TEST_F(AStarManagerTest, AnEmptyCollidersEntityKeepsEveryCell) {
    Build({"...",
           "..."});
    Obstacle({1, 1}, scene().CreateEntity("Elsewhere"));
    grid->GroundSeedDicRemoveColliders();
    grid->MapWalkDicRemoveColliders();
    EXPECT_EQ(grid->groundSeedDic.size(), 6u);
    EXPECT_EQ(grid->mapWalkDic.size(), 6u);

    // Without any "Colliders" entity the same holds.
    scene().DestroyImmediate(colliders);
    grid->MapWalkDicRemoveColliders();
    EXPECT_EQ(grid->mapWalkDic.size(), 6u);
}

TEST_F(AStarManagerTest, AnObstacleAddedAfterTheFirstPassIsCaughtByTheSecond) {
    Build({"...",
           "..."});
    grid->GroundSeedDicRemoveColliders();  // "Colliders" empty yet: nothing happens
    Obstacle({2, 0});                      // a chest placed afterwards
    grid->MapWalkDicRemoveColliders();
    EXPECT_FALSE(grid->CanWalk({2, 0}));
    EXPECT_TRUE(grid->groundSeedDic.contains({2, 0})) << "the floor candidates were taken before";
}

TEST_F(AStarManagerTest, WalledUpDoorwayCells) {
    struct Case {
        bool isOut;
        const char* sets;
    };
    for (const Case& k : {Case{true, "wallsTile shadow"}, Case{false, "wallsTile wallsSeed"}}) {
        Build({".s."});
        const Vec2i door{1, 0};
        ASSERT_EQ(Describe(*grid, door), "ground walk groundSeed shadow");
        grid->WallTileExitSetup(door, k.isOut);
        EXPECT_EQ(Describe(*grid, door), k.sets) << "isOut " << k.isOut;
        EXPECT_FALSE(grid->CanWalk(door));
        grid->WallTileExitSetup(door, k.isOut);  // twice changes nothing
        EXPECT_EQ(Describe(*grid, door), k.sets) << "isOut " << k.isOut;
        EXPECT_EQ(Describe(*grid, {0, 0}), "ground walk groundSeed") << "neighbours untouched";
    }
}

TEST_F(AStarManagerTest, ThePlayersSpawnCellIsNoCandidateButStaysWalkable) {
    Build({"..."});
    grid->PlayerExitSetup({1, 0});
    grid->PlayerExitSetup({7, 7});  // not in the room: nothing happens
    EXPECT_EQ(Describe(*grid, {1, 0}), "ground walk");
    EXPECT_EQ(grid->groundSeedDic.size(), 2u);
}

TEST_F(AStarManagerTest, CanWalkAtAWorldPositionUsesTheTilemapsCell) {
    Build({"#.",
           ".."});
    EXPECT_TRUE(grid->CanWalk(Vec2{1.5f, 1.5f}, *ground));
    EXPECT_FALSE(grid->CanWalk(Vec2{0.5f, 1.5f}, *ground));
    EXPECT_FALSE(grid->CanWalk(Vec2{-0.5f, 0.5f}, *ground));
    room->SetPosition({10, 0});  // the tilemap's own transform places its grid
    EXPECT_TRUE(grid->CanWalk(Vec2{11.5f, 1.5f}, *ground));
    EXPECT_FALSE(grid->CanWalk(Vec2{1.5f, 1.5f}, *ground));
}

TEST_F(AStarManagerTest, TheRegistryMakesItAndItBecomesTheInstance) {
    EXPECT_EQ(AStarManager::Instance.get(), grid);
    ComponentRegistry& registry = scene().engine().Service<ComponentRegistry>();
    RegisterPathfindingComponents(registry);
    auto made = registry.Create("AStarManager");
    ASSERT_NE(made, nullptr);
    Component* attached = scene().CreateEntity("Another")->Attach(std::move(made));
    EXPECT_EQ(AStarManager::Instance.get(), attached);
    scene().DestroyImmediate(attached->entity());
    EXPECT_EQ(AStarManager::Instance.get(), nullptr);
}

}  // namespace
