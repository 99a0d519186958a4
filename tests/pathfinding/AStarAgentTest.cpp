// The path-following agent in real rooms: straight lines in plain sight, A* paths behind walls,
// re-planning at most twice a second, a remembered goal that is not searched again, failure
// that keeps the last input, and the stops.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AgentRoom.h"
#include "pathfinding/TileMapAStar.h"
#include "platform/core/Log.h"
#include "platform/templates/Templates.h"

namespace ff::test {
namespace {

using State = AStarAgent::PathFindState;

// A wall stub in the middle: x = 5, y = 2..4.
const std::vector<std::string> kStubRoom = {
    "############",  // y = 7
    "#..........#",  //
    "#..........#",  //
    "#....#.....#",  //
    "#....#.....#",  //
    "#....#.....#",  //
    "#..........#",  //
    "############",  // y = 0
};

// Two pockets that do not meet.
const std::vector<std::string> kPockets = {
    "#########",  //
    "#...#...#",  //
    "#...#...#",  //
    "#...#...#",  //
    "#########",  //
};

// One enemy with its agent in a room built from text. The pointers are null until Make has run and
// are borrowed from the room, so each test calls Make first.
class AgentTest : public ::testing::Test {
protected:
    // The first row of the art is the top of the room, and cell (x, y) has its centre at (x + 0.5,
    // y + 0.5), which is why positions in the tests end in .5.
    void Make(const std::vector<std::string>& art, Vec2 at) {
        room.Build(art);
        enemy = room.AddEnemy(at);
        agent = enemy->GetComponent<AStarAgent>();
        movement = enemy->GetComponent<CharacterMovement>();
        room.Step();  // wake and start everything; the agent idles
    }
    /// The enemy stays where it is while the agent still steers it.
    void HoldStill() { movement->SetMovementSpeed(0.f); }

    AgentRoom room;
    Entity* enemy = nullptr;
    AStarAgent* agent = nullptr;
    CharacterMovement* movement = nullptr;
};

TEST_F(AgentTest, AGoalInPlainSightIsWalkedStraightWithoutASearch) {
    Make(kStubRoom, {2.5f, 1.5f});
    const Vec2 start = enemy->position(), goal{9.5f, 1.5f};
    agent->SeekPoint(goal, 1.f);
    EXPECT_EQ(agent->pathFindState, State::Ready);
    // SeekPoint takes the goal and leaves the agent Ready; the plan is made in the next step, and
    // the steering is looked at one step later.
    room.Step();
    EXPECT_EQ(agent->pathFindState, State::Found);
    EXPECT_EQ(agent->path, (std::vector<Vec2>{start, goal}));
    EXPECT_EQ(agent->lastSeekPosition, AStarAgent::kNoSeekPosition) << "a clear line is no A* plan";
    room.Step();
    EXPECT_NEAR(movement->movementInput().x, 1.f, 1e-5f);
    EXPECT_NEAR(movement->movementInput().y, 0.f, 1e-5f);

    // From 2.5 to within 1 of 9.5 is a little over 6 units, so the enemy's speed has to be about
    // 2.4 units a second or more for this time to be enough.
    room.StepSeconds(2.5f);
    EXPECT_LT(Vec2::Distance(enemy->position(), goal), 1.f);
    EXPECT_GT(Vec2::Distance(enemy->position(), goal), 0.8f) << "it stops as soon as it is within reach";
    EXPECT_NEAR(enemy->position().y, 1.5f, 0.01f) << "straight along the line";
    EXPECT_EQ(agent->pathFindState, State::Found);
    EXPECT_EQ(movement->movementInput(), Vec2{});
}

TEST_F(AgentTest, AGoalBehindAWallIsReachedAlongATilePath) {
    // The stub covers x = 5 for y = 2 to 4, so the line along y = 3.5 is blocked and the way leads
    // round it, below or above.
    Make(kStubRoom, {3.5f, 3.5f});
    const Vec2 start = enemy->position(), goal{7.5f, 3.5f};
    agent->SeekPoint(goal, 1.f);
    room.Step();
    ASSERT_EQ(agent->pathFindState, State::Found);
    const std::vector<Vec2>& path = agent->path;
    ASSERT_GT(path.size(), 2u);
    EXPECT_EQ(path.front(), start);
    EXPECT_EQ(path.back(), goal);
    EXPECT_EQ(agent->lastSeekPosition, goal);
    // The first and last points are the exact start and goal and need not be cell centres, so the
    // loop leaves them out.
    for (size_t i = 1; i + 1 < path.size(); ++i) {
        Vec2i cell = TileMapAStar::V3ToV3Int(path[i]);
        EXPECT_EQ(path[i], TileMapAStar::V3IntToV3(cell)) << "inner points are cell centres";
        EXPECT_TRUE(room.grid->CanWalk(cell)) << cell.x << "," << cell.y;
    }

    room.StepSeconds(4.f);
    EXPECT_LT(Vec2::Distance(enemy->position(), goal), 1.f) << enemy->position().x << "," << enemy->position().y;
    EXPECT_EQ(agent->pathFindState, State::Found);
}

TEST_F(AgentTest, AMovingTargetIsPlannedForAtMostTwiceASecond) {
    std::vector<std::string> wide(6, "#" + std::string(38, '.') + "#");
    wide.front() = wide.back() = std::string(40, '#');
    Make(wide, {1.5f, 2.5f});
    movement->SetMovementSpeed(1.f);  // never catches up within the test
    Entity* marker = room.AddMarker({36.5f, 1.5f});
    agent->Seek(marker, 1.f);

    std::vector<int> planFrames;
    Vec2 lastGoal{-1, -1};
    for (int frame = 1; frame <= 180; ++frame) {
        // The height changes each frame between 1.5 and 4.45, inside the open rows 1 to 4, so a
        // new plan shows as a new last point. The line stays clear, which keeps the path at two
        // points throughout.
        marker->SetPosition({36.5f, 1.5f + 3.f * float(frame % 60) / 60.f});  // on the move every frame
        room.Step();
        ASSERT_EQ(agent->path.size(), 2u);
        if (agent->path.back() != lastGoal) planFrames.push_back(frame);
        lastGoal = agent->path.back();
    }
    ASSERT_EQ(planFrames.front(), 1) << "the first frame after Seek plans";
    // 180 frames hold six plans even at the slower pace: frame 1, then 31, 62, 93, 124 and 155. At
    // 30 frames apart there are seven.
    EXPECT_GE(planFrames.size(), 6u);
    // Half a second from the goal given (frame 0) to the next plan, then from plan to plan.
    planFrames.front() = 0;
    // Half a second is 30 frames. One more is allowed, as a sum of 30 float frame times may end
    // just under it.
    for (size_t i = 1; i < planFrames.size(); ++i) {
        int gap = planFrames[i] - planFrames[i - 1];
        EXPECT_GE(gap, 30) << "plan " << i << " came too soon";
        EXPECT_LE(gap, 31) << "plan " << i << " came late";
    }
}

TEST_F(AgentTest, AnUnchangedGoalKeepsItsPathUntilSeekOverForgetsIt) {
    Make(kStubRoom, {3.5f, 3.5f});
    // Held in place, so that a new plan would start from the same point and a changed path can
    // only mean a new route.
    HoldStill();
    const Vec2 goal{7.5f, 3.5f};
    agent->SeekPoint(goal, 1.f);
    room.Step();
    const std::vector<Vec2> first = agent->path;
    // More than three points make sure that index 2 is an inner cell and not the goal.
    ASSERT_GT(first.size(), 3u);
    // Block a cell of the route: a new search would have to go round it.
    const Vec2 blocked = first[2];
    room.grid->mapWalkDic.erase(TileMapAStar::V3ToV3Int(blocked));

    room.StepSeconds(1.2f);  // two chances to plan again
    EXPECT_EQ(agent->path, first) << "the same goal is not searched again";

    // Clears the remembered goal; without it the same point would keep the old path, as just
    // shown.
    agent->SeekOver();
    agent->SeekPoint(goal, 1.f);
    room.Step();
    ASSERT_EQ(agent->pathFindState, State::Found);
    EXPECT_NE(agent->path, first);
    EXPECT_EQ(std::find(agent->path.begin(), agent->path.end(), blocked), agent->path.end());
    EXPECT_EQ(agent->path.back(), goal);
}

TEST_F(AgentTest, AnUnreachableGoalFailsAndLeavesTheLastInput) {
    struct Case {
        const char* what;
        Vec2 goal;
    };
    // The wall at x = 4 parts the pockets. (6.5, 2.5) is floor with no way to it, (4.5, 2.5) lies
    // in that wall, and (20.5, 2.5) is beyond the nine columns.
    const Case cases[] = {
        {"the other pocket", {6.5f, 2.5f}},
        {"inside the wall", {4.5f, 2.5f}},
        {"outside the room", {20.5f, 2.5f}},
    };
    Make(kPockets, {1.5f, 2.5f});
    HoldStill();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const Vec2 input{0.3f, -0.4f};
        // An input of length 0.5, easy to tell from the agent's own, which is a full-length
        // direction when walking and zero when standing. Finding it unchanged shows that a failed
        // agent writes none.
        movement->SetMovement(input);
        agent->SeekPoint(k.goal, 1.f);
        room.Step();
        EXPECT_EQ(agent->pathFindState, State::Faield);
        EXPECT_TRUE(agent->path.empty());
        EXPECT_EQ(movement->movementInput(), input);
        room.StepSeconds(1.f);
        EXPECT_EQ(agent->pathFindState, State::Faield) << "it waits for a new goal";
        EXPECT_EQ(movement->movementInput(), input);
    }
    // A new goal it can reach moves it again.
    agent->SeekPoint({2.5f, 1.5f}, 0.1f);
    room.Step(2);
    EXPECT_EQ(agent->pathFindState, State::Found);
    EXPECT_NE(movement->movementInput(), (Vec2{0.3f, -0.4f}));
}

TEST_F(AgentTest, AGoalWithinTheMinimumDistanceIsStoodAt) {
    struct Case {
        Vec2 offset;
        float minimumDistance;
        bool walks;
    };
    // The distance given decides: 0.6 is stood at within 1 but walked within 0.5. The last offset
    // has length sqrt(6.25 + 4), about 3.2, and so lies within 4.
    const Case cases[] = {
        {{0.6f, 0.f}, 1.f, false},
        {{0.f, -0.99f}, 1.f, false},
        {{1.2f, 0.f}, 1.f, true},
        {{0.6f, 0.f}, 0.5f, true},
        {{2.5f, 2.f}, 4.f, false},
    };
    Make(kStubRoom, {2.5f, 3.5f});
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.offset.x << "," << k.offset.y << " within " << k.minimumDistance);
        // Read afresh for each case, since a walked case leaves the enemy in another place.
        const Vec2 at = enemy->position();
        agent->SeekPoint(at + k.offset, k.minimumDistance);
        room.Step(3);
        EXPECT_EQ(agent->pathFindState, State::Found);
        if (k.walks) {
            EXPECT_GT(movement->movementInput().Length(), 0.99f);
            room.StepSeconds(1.f);
            EXPECT_LT(Vec2::Distance(enemy->position(), at + k.offset), k.minimumDistance);
        } else {
            EXPECT_EQ(movement->movementInput(), Vec2{});
            EXPECT_LT(Vec2::Distance(enemy->position(), at), 1e-4f);
        }
        // Brings the agent back to idle with no input, so the next case starts from rest.
        agent->SeekOver();
        room.Step();
    }
}

TEST_F(AgentTest, ATargetComingIntoSightCollapsesThePathToTwoPoints) {
    Make(kStubRoom, {3.5f, 3.5f});
    HoldStill();
    Entity* marker = room.AddMarker({7.5f, 3.5f});
    agent->Seek(marker, 1.f);
    room.Step();
    ASSERT_GT(agent->path.size(), 2u);
    // From (3.5, 3.5) the line to here rises 1.5 per unit and stands at y = 5.75 when it meets x =
    // 5, above the stub, which ends at y = 5.
    marker->SetPosition({5.5f, 6.5f});  // round the corner, in plain sight
    room.Step(15);
    EXPECT_GT(agent->path.size(), 2u) << "no plan before half a second";
    room.Step(17);
    EXPECT_EQ(agent->path, (std::vector<Vec2>{enemy->position(), marker->position()}));
}

TEST_F(AgentTest, SeekOverAndALostTargetStopTheAgent) {
    Make(kStubRoom, {2.5f, 1.5f});
    agent->SeekPoint({9.5f, 1.5f}, 1.f);
    room.Step(10);
    ASSERT_GT(movement->movementInput().x, 0.9f);
    agent->SeekOver();
    room.Step();
    EXPECT_EQ(agent->pathFindState, State::Idle);
    EXPECT_EQ(movement->movementInput(), Vec2{});
    EXPECT_EQ(agent->lastSeekPosition, AStarAgent::kNoSeekPosition);
    room.Step(5);
    const Vec2 stopped = enemy->position();
    room.Step(10);
    EXPECT_LT(Vec2::Distance(enemy->position(), stopped), 1e-4f);

    // Following an entity that is then destroyed.
    Entity* marker = room.AddMarker({9.5f, 5.5f});
    agent->Seek(marker, 1.f);
    room.Step(5);
    ASSERT_GT(movement->movementInput().Length(), 0.9f);
    room.scene().Destroy(marker);
    // No SeekOver this time: the agent has to notice by itself that its target is gone, and drop
    // both path and input.
    room.Step(2);
    EXPECT_EQ(agent->pathFindState, State::Idle);
    EXPECT_TRUE(agent->path.empty());
    EXPECT_EQ(movement->movementInput(), Vec2{});
}

TEST_F(AgentTest, OnlyTheObstacleLayersBlockTheLine) {
    struct Case {
        int layer;
        LayerMask obstacleLayers;
        bool searched;
    };
    // The last column tells whether a search is due. The same box is passed over when its layer is
    // not in the mask, and an empty mask lets the line through it on either layer.
    const Case cases[] = {
        {Layers::Default, Layers::Mask(Layers::Obstacles), false},
        {Layers::Default, Layers::Mask(Layers::Obstacles) | Layers::Mask(Layers::Default), true},
        {Layers::Obstacles, Layers::Mask(Layers::Obstacles), true},
        {Layers::Obstacles, 0, false},
    };
    std::vector<std::string> open(7, "#.........#");
    open.front() = open.back() = std::string(11, '#');
    Make(open, {2.5f, 3.5f});
    HoldStill();
    Entity* box = room.Wall({5.5f, 3.5f}, {1, 1});
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "box on layer " << k.layer << ", mask " << k.obstacleLayers);
        box->SetLayer(k.layer);
        agent->obstacleLayers = k.obstacleLayers;
        // The goal is the same in each case, so it must be forgotten first or the agent would keep
        // the path of the case before.
        agent->SeekOver();
        agent->SeekPoint({8.5f, 3.5f}, 1.f);
        room.Step();
        EXPECT_EQ(agent->pathFindState, State::Found);
        EXPECT_EQ(agent->path.size() > 2, k.searched);
    }
}

TEST_F(AgentTest, PlansReuseThePathStorage) {
    Make(kStubRoom, {3.5f, 3.5f});
    HoldStill();
    const Vec2 goals[] = {{7.5f, 3.5f}, {3.5f, 6.5f}, {8.5f, 2.5f}, {2.5f, 1.5f}};
    agent->SeekPoint(goals[0], 1.f);
    room.Step();
    // A vector keeps its data pointer until it is reallocated or replaced, so an unchanged address
    // shows that the plans refill one buffer.
    const Vec2* storage = agent->path.data();
    for (Vec2 g : goals) {
        agent->SeekOver();
        agent->SeekPoint(g, 1.f);
        room.Step();
        ASSERT_FALSE(agent->path.empty());
        EXPECT_EQ(agent->path.data(), storage);
    }
}

TEST(AStarAgentTemplate, ReadsItsLayersByNameAndItsDistance) {
    AgentRoom room;
    auto& templates = room.engine().Service<Templates>();
    // Listens from before the parsing, so the message about the unknown layer is caught whether it
    // comes there or at Instantiate. Lava is left out of the mask and the two known names stay.
    LogCapture log;
    auto t = templates.Parse({{"name", "Walker"},
                              {"components",
                               {{{"type", "AStarAgent"},
                                 {"obstacleLayers", {"Obstacles", "Player", "Lava"}},
                                 {"MinimumDistance", 2.5}}}}},
                             "Enemy/Walker.json");
    ASSERT_TRUE(t);
    Entity* e = templates.Instantiate(*t);
    ASSERT_TRUE(e);
    auto* agent = e->GetComponent<AStarAgent>();
    ASSERT_TRUE(agent);
    EXPECT_EQ(agent->obstacleLayers, Layers::Mask(Layers::Obstacles) | Layers::Mask(Layers::Player));
    EXPECT_FLOAT_EQ(agent->MinimumDistance, 2.5f);
    EXPECT_TRUE(log.Contains("\"Lava\"", LogLevel::Error));
    EXPECT_EQ(agent->pathFindState, AStarAgent::PathFindState::Idle);
}

}  // namespace
}  // namespace ff::test
