// The enemies' movement tasks in small trees on a walking enemy in a real room: their hooks,
// their results and what they make the agent and the movement do.
#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "enemies/tasks/EnemyTasks.h"
#include "enemies/tasks/MyMovePatrol2D.h"
#include "pathfinding/AgentRoom.h"
#include "pathfinding/TileMapAStar.h"
#include "platform/behavior/BehaviorTaskRegistry.h"
#include "platform/behavior/BehaviorTreeAsset.h"
#include "platform/behavior/BehaviorTreeInstance.h"
#include "platform/character/PatrolPath.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

namespace ff::test {
namespace {

using State = AStarAgent::PathFindState;
constexpr BehaviorStatus kRunning = BehaviorStatus::Running;
constexpr BehaviorStatus kSuccess = BehaviorStatus::Success;
constexpr BehaviorStatus kFailure = BehaviorStatus::Failure;

// An open hall, walls all round: floor x = 1..14, y = 1..8.
std::vector<std::string> Hall() {
    // The rows are 16 wide and 10 high; the next line replaces the first and last row with solid
    // wall, leaving 14 by 8 cells of floor.
    std::vector<std::string> rows(10, "#" + std::string(14, '.') + "#");
    rows.front() = rows.back() = std::string(16, '#');
    return rows;
}

// A wall stub in the middle: x = 5, y = 2..4.
const std::vector<std::string> kStubRoom = {
    "############",  //
    "#..........#",  //
    "#..........#",  //
    "#....#.....#",  //
    "#....#.....#",  //
    "#....#.....#",  //
    "#..........#",  //
    "############",  //
};

// Two pockets that do not meet: x = 1..3 and x = 5..7, y = 1..3.
const std::vector<std::string> kPockets = {
    "#########",  //
    "#...#...#",  //
    "#...#...#",  //
    "#...#...#",  //
    "#########",  //
};

// Shared ground for these tests. MakeRoom comes first, because Grow builds the tree on the enemy
// it creates; Grow comes before Frame and SetTarget, which use the tree. The tree is declared
// after the room and the registry, so it is destroyed before both.
class MovementTasksTest : public ::testing::Test {
protected:
    MovementTasksTest() { RegisterMovementTasks(tasks); }

    void MakeRoom(const std::vector<std::string>& art, Vec2 enemyAt) {
        room.Build(art);
        enemy = room.AddEnemy(enemyAt);
        agent = enemy->GetComponent<AStarAgent>();
        movement = enemy->GetComponent<CharacterMovement>();
        character = enemy->GetComponent<Character>();
        // The enemy's components get one update before any tree is built on them.
        room.Step();
    }
    /// Builds `body` as the enemy's whole tree (and wakes it).
    void Grow(std::string_view body) {
        // Tests write just the task; the root and the "Main" tree that the parser needs are
        // wrapped round it here.
        const std::string xml = "<root BTCPP_format=\"4\">\n<BehaviorTree ID=\"Main\">\n" + std::string(body) +
                                "\n</BehaviorTree>\n</root>\n";
        auto asset = BehaviorTreeAsset::Parse(xml, "Behaviors/Test.xml", tasks);
        // A failed ASSERT leaves Grow but not the test that called it. The tree then stays null,
        // or stays the one grown before.
        ASSERT_TRUE(asset) << body;
        // When a test grows a second tree, the new one is built and woken before the assignment
        // destroys the old one, so for a moment both exist on the same enemy.
        tree = BehaviorTreeInstance::Build(asset, enemy);
    }
    /// One frame: the tree ticks, then the room's components update.
    BehaviorStatus Frame() {
        // The tick comes before the step, so a goal that a task sets is planned by the agent
        // within the same frame. The status returned is older than that planning: a goal that
        // cannot be planned still gives Running here and Failure a frame later.
        BehaviorStatus s = tree->Tick(now, TestScene::kFrame);
        room.Step();
        now += TestScene::kFrame;
        return s;
    }
    // Returns the status of the last frame alone; a different status in between goes unnoticed.
    // With n = 0 nothing ticks and the result is Idle.
    BehaviorStatus Frames(int n) {
        BehaviorStatus s = BehaviorStatus::Idle;
        for (int i = 0; i < n; ++i) s = Frame();
        return s;
    }
    // Rounds to whole frames. Plain truncation could lose a frame when the division lands just
    // under a whole number.
    BehaviorStatus Seconds(float s) { return Frames(int(std::lround(s / TestScene::kFrame))); }
    // Variables belong to the tree instance, so a target has to be set again after each Grow.
    void SetTarget(Entity* e) { ASSERT_TRUE(tree->SetVariable("target", Ref<Entity>(e))); }

    AgentRoom room;
    BehaviorTaskRegistry tasks;
    std::unique_ptr<BehaviorTreeInstance> tree;
    // Game time handed to the tree. Frame advances it; tests that call Tick directly leave it
    // where it is.
    double now = 0;
    // This and the three component pointers below are null until MakeRoom fills them.
    Entity* enemy = nullptr;
    AStarAgent* agent = nullptr;
    CharacterMovement* movement = nullptr;
    Character* character = nullptr;
};

TEST_F(MovementTasksTest, EveryMovementTaskIsKnownByItsNameWithItsPorts) {
    MakeRoom(Hall(), {2.5f, 2.5f});
    Grow(R"(<Parallel success_count="-1" failure_count="1">
              <MyMovePatrol2D/>
              <MyActionRandomMove/>
              <MyMoveTowardsTarget2D target="{player}" MinimumDistance="2"/>
              <MyMoveTowardsTargetAStar2D escape="true"/>
              <MyMoveToOriginPosition/>
              <MyActionWalkSpeed speedMultiplier="{AttackTimeSpeedMultiplier}"/>
              <MyDoNothing returnSuccess="false"/>
            </Parallel>)");
    ASSERT_TRUE(tree);
    // The Parallel itself and its seven children.
    EXPECT_EQ(tree->NodeCount(), 8);
    // The chase reads the tree's "target" unless told otherwise.
    EXPECT_TRUE(tree->SetVariable("target", Ref<Entity>(enemy)));
    // No task declares a variable called "player"; it exists because the chase's port is mapped to
    // {player}.
    EXPECT_TRUE(tree->SetVariable("player", Ref<Entity>(enemy)));
    LogCapture log;
    EXPECT_FALSE(tree->SetVariable("target", 3.f)) << "and it holds an entity";
    // The walk speed has no default: a tree must say which figure it follows.
    EXPECT_FALSE(BehaviorTreeAsset::Parse(
        "<root BTCPP_format=\"4\"><BehaviorTree ID=\"Main\"><MyActionWalkSpeed/></BehaviorTree></root>",
        "Behaviors/NoSpeed.xml", tasks));
    EXPECT_TRUE(log.Contains("\"speedMultiplier\"", LogLevel::Error));
}

// --- MyMovePatrol2D ----------------------------------------------------------------------

class PatrolTest : public MovementTasksTest {
protected:
    // Points are offsets from where the enemy stands: with the start at (2.5, 2.5), {4, 0} lies at
    // (6.5, 2.5). The route is added and stepped before the tree is grown, since a patrol without
    // a route fails.
    void MakePatrol(std::vector<PatrolPoint> points) {
        MakeRoom(Hall(), {2.5f, 2.5f});
        path = enemy->AddComponent<PatrolPath>();
        path->points = std::move(points);
        room.Step();
        Grow("<MyMovePatrol2D/>");
    }
    /// Frames until the route moves on from `index`; their count, or -1 after `limit`.
    int FramesUntilIndexLeaves(int index, int limit = 600) {
        // The index is read after each frame, so the count includes the frame in which the route
        // moved on and is at least 1.
        for (int i = 1; i <= limit; ++i) {
            Frame();
            if (path->CurrentIndex() != index) return i;
        }
        return -1;
    }
    PatrolPath* path = nullptr;
};

TEST_F(PatrolTest, StandsTheFirstDelayThenWalksAndStandsTheDelayOfEachPointSwitchedTo) {
    MakePatrol({{{4, 0}, 2.f}, {{4, 3}, 1.f}, {{0, 3}, 0.f}});
    const Vec2 start = enemy->position();
    EXPECT_EQ(Seconds(1.9f), kRunning);
    EXPECT_LT(Vec2::Distance(enemy->position(), start), 1e-4f) << "waiting the delay of point 0";
    EXPECT_EQ(agent->pathFindState, State::Idle);

    // 0.1 s more of waiting, then 4 units at 5 a second.
    const int toFirst = FramesUntilIndexLeaves(0);
    // 4 units at 5 a second take 0.8 s. The tolerance also covers the route moving on a little
    // early, as soon as the enemy is within goalDistance of the point.
    EXPECT_NEAR(toFirst * TestScene::kFrame, 0.1f + 0.8f, 0.1f);
    EXPECT_LT(Vec2::Distance(enemy->position(), path->PointPosition(0)), path->goalDistance + 0.1f);
    // The route moves on during the room's step, after the tree has ticked, so the patrol needs a
    // further tick to notice the new point and stop the agent.
    Frames(2);
    EXPECT_EQ(agent->pathFindState, State::Idle) << "standing the delay of point 1";
    auto* task = dynamic_cast<MyMovePatrol2D*>(&tree->Node(0));
    ASSERT_TRUE(task);
    // Despite its name this holds the point the route has switched to: the enemy is standing near
    // point 0 and the value is already point 1.
    EXPECT_EQ(task->LastReachedPatrolPoint(), path->PointPosition(1));
    const Vec2 standing = enemy->position();
    Seconds(0.9f);
    EXPECT_LT(Vec2::Distance(enemy->position(), standing), 1e-4f);

    const int toSecond = FramesUntilIndexLeaves(1);
    // Point 1 asks for 1 s and about 0.9 s of it has passed, so 0.1 s is left, then 3 units at 5 a
    // second, 0.6 s.
    EXPECT_NEAR(toSecond * TestScene::kFrame, 0.1f + 0.6f, 0.15f) << "3 units up after the last 0.1 s";
    EXPECT_EQ(path->CurrentIndex(), 2);
    EXPECT_NEAR(enemy->position().x, path->PointPosition(1).x, 0.1f) << "straight up the hall";
}

TEST_F(PatrolTest, FailsAtOnceOnAFrozenOrDeadCharacter) {
    struct Case {
        CharacterConditions condition;
        BehaviorStatus result;
    };
    const Case cases[] = {{CharacterConditions::Normal, kRunning},
                          {CharacterConditions::Frozen, kFailure},
                          {CharacterConditions::Dead, kFailure}};
    MakePatrol({{{4, 0}, 0.f}, {{4, 3}, 0.f}});
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.condition));
        character->SetCondition(k.condition);
        // Ends the previous case's run, so the next frame starts the patrol afresh under the new
        // condition.
        tree->Halt();
        EXPECT_EQ(Frame(), k.result);
    }
}

TEST_F(PatrolTest, EndingZeroesTheInputAndStopsTheAgent) {
    MakePatrol({{{6, 0}, 0.f}, {{6, 3}, 0.f}});
    Frames(10);
    ASSERT_EQ(agent->pathFindState, State::Found);
    // The input must be pushing right before the halt, or finding it zero afterwards would prove
    // nothing.
    ASSERT_GT(movement->movementInput().x, 0.9f);
    tree->Halt();
    EXPECT_EQ(movement->movementInput(), Vec2{});
    EXPECT_EQ(agent->pathFindState, State::Idle);
    EXPECT_EQ(agent->lastSeekPosition, AStarAgent::kNoSeekPosition);
}

TEST_F(PatrolTest, ARestartWaitsOnlyWhenTheRouteMovedOnMeanwhile) {
    MakePatrol({{{6, 0}, 1.f}, {{6, 3}, 1.5f}});
    Seconds(1.2f);  // the first wait is over: walking to point 0
    ASSERT_GT(movement->movementInput().x, 0.9f);
    tree->Halt();
    Frame();
    EXPECT_GT(movement->movementInput().x, 0.9f) << "the same point: no second wait";

    tree->Halt();
    // Standing on the current point is enough for the route to advance in the next step; the
    // patrol is halted and takes no part in it.
    enemy->SetPosition(path->CurrentPoint());  // the route moves on while the patrol is not running
    room.Step();
    ASSERT_EQ(path->CurrentIndex(), 1);
    const Vec2 at = enemy->position();
    Frame();  // notices the new point
    Seconds(1.3f);
    EXPECT_LT(Vec2::Distance(enemy->position(), at), 0.1f) << "stands the delay of point 1";
    // About 1.3 s of the 1.5 s delay are over. Of this half second 0.2 s is still waiting, and the
    // other 0.3 s at 5 a second gives some 1.5 units, enough for the 1 unit asked below.
    Seconds(0.5f);
    EXPECT_GT(enemy->position().y, at.y + 1.f) << "then walks on";
}

TEST_F(PatrolTest, ChangingDirectionTurnsTheRouteRound) {
    MakePatrol({{{2, 0}, 0.f}, {{4, 0}, 0.f}, {{6, 0}, 0.f}});
    ASSERT_GT(FramesUntilIndexLeaves(0), 0);
    ASSERT_EQ(path->CurrentIndex(), 1);
    Frames(10);  // on the way to point 1
    ASSERT_GT(movement->movementInput().x, 0.9f);
    auto* task = dynamic_cast<MyMovePatrol2D*>(&tree->Node(0));
    ASSERT_TRUE(task);
    // Takes effect at once, without a tick: the index steps back from 1 to 0 and the direction
    // flips. The frames further down are there for the agent to plan the way back.
    task->ChangeDirection();
    EXPECT_EQ(path->CurrentIndex(), 0);
    EXPECT_EQ(path->direction(), PatrolPath::Direction::Backward);
    Frames(3);
    EXPECT_LT(movement->movementInput().x, -0.9f) << "back to the point it came from";
}

TEST_F(MovementTasksTest, APatrolWithoutARouteFailsAndSaysWhy) {
    MakeRoom(Hall(), {2.5f, 2.5f});
    // Capturing starts before the tree is grown, so an error logged while building would count
    // towards the single one allowed.
    LogCapture log;
    Grow("<MyMovePatrol2D/>");
    EXPECT_EQ(Frame(), kFailure);
    EXPECT_EQ(Frame(), kFailure);
    EXPECT_TRUE(log.Contains("MyMovePatrol2D on Enemy", LogLevel::Error));
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << "once";
}

// --- MyActionRandomMove --------------------------------------------------------------------

TEST_F(MovementTasksTest, ARandomMoveGoesToTheCentreOfAWalkableCellOfTheRoom) {
    MakeRoom(kStubRoom, {2.5f, 3.5f});
    Grow("<MyActionRandomMove/>");
    for (int seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        // A fixed seed makes each draw repeatable, and the halt that follows makes the next frame
        // draw a new cell instead of continuing the last move.
        Random::InitState(seed);
        tree->Halt();
        EXPECT_EQ(Frame(), kRunning);
        EXPECT_EQ(agent->seekMode, AStarAgent::SeekMode::Vector3);
        EXPECT_FLOAT_EQ(agent->MinimumDistance, 1.f);
        const Vec2i cell = TileMapAStar::V3ToV3Int(agent->targetPosition);
        EXPECT_TRUE(room.grid->CanWalk(cell)) << cell.x << "," << cell.y;
        // Turning the target into a cell and back gives the same point only if the target was
        // exactly the point that stands for that cell.
        EXPECT_EQ(agent->targetPosition, TileMapAStar::V3IntToV3(cell));
        EXPECT_EQ(agent->pathFindState, State::Found) << "every cell of one open room can be planned for";
        EXPECT_FALSE(agent->path.empty());
    }
    tree->Halt();
    EXPECT_EQ(agent->pathFindState, State::Idle);
}

TEST_F(MovementTasksTest, ARandomMoveDrawsAgainUntilTheAgentHoldsAPath) {
    MakeRoom(kPockets, {1.5f, 2.5f});
    // At speed 0 the enemy never leaves its starting cell, so each seed plans from the same place.
    movement->SetMovementSpeed(0.f);
    Grow("<MyActionRandomMove/>");
    int failedDraws = 0;
    for (int seed = 1; seed <= 10; ++seed) {
        SCOPED_TRACE(seed);
        Random::InitState(seed);
        // Ending the task puts the agent back to Idle. Without this it would still be Found from
        // the previous seed and the loop below would not run at all.
        tree->Halt();
        for (int frame = 0; frame < 40 && agent->pathFindState != State::Found; ++frame) {
            // Read before the tick, because the tick itself replaces the failed goal and with it
            // this state.
            const bool failed = agent->pathFindState == State::Faield;
            // A bare Tick instead of Frame: the state has to be seen between the new draw and the
            // room's step, which plans it and moves it on from Ready.
            EXPECT_EQ(tree->Tick(now, TestScene::kFrame), kRunning);
            if (failed) {
                ++failedDraws;
                EXPECT_EQ(agent->pathFindState, State::Ready) << "a cell that failed is drawn again";
            }
            room.Step();
        }
        ASSERT_EQ(agent->pathFindState, State::Found);
        // The wall between the pockets is the column x = 4, so a target left of it is in the
        // enemy's pocket.
        EXPECT_LT(agent->targetPosition.x, 4.f) << "only the enemy's own pocket can be planned for";
    }
    // If no seed had drawn the other pocket, the drawing again would not have been tested.
    EXPECT_GT(failedDraws, 0) << "the other pocket was drawn at least once";
}

// --- MyMoveTowardsTarget2D -------------------------------------------------------------------

TEST_F(MovementTasksTest, AStraightChasePushesEachAxisUntilItIsWithinTheMinimumDistance) {
    struct Case {
        Vec2 offset;  // of the target from the enemy
        float minimumDistance;
        Vec2 input;
    };
    // Each axis is judged alone. Closer than the minimum distance gives 0; otherwise the push is 1
    // towards a larger coordinate and -1 in the other cases. For offset (0.5, 3) within 1, x is
    // 0.5 < 1, so 0, and y is 3, so 1. For (0, 0) within 0, 0 < 0 is false and the target is not
    // above either, so both give -1.
    const Case cases[] = {
        {{0.5f, 3.f}, 1.f, {0, 1}},     // straight up
        {{-2.f, -0.2f}, 1.f, {-1, 0}},  //
        {{2.f, 2.f}, 1.f, {1, 1}},      //
        {{0.9f, -1.f}, 1.f, {0, -1}},   // exactly the distance still pushes
        {{2.f, -2.f}, 3.f, {0, 0}},     //
        {{-4.f, 0.f}, 0.5f, {-1, 0}},   //
        {{0.f, 0.f}, 0.f, {-1, -1}},    // on the target with no margin: not below, so -1
    };
    MakeRoom(Hall(), {7.5f, 4.5f});
    movement->SetMovementSpeed(0.f);
    Entity* player = room.AddMarker({0, 0}, "Player");
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.offset.x << "," << k.offset.y << " within " << k.minimumDistance);
        Grow("<MyMoveTowardsTarget2D MinimumDistance=\"" + std::to_string(k.minimumDistance) + "\"/>");
        SetTarget(player);
        player->SetPosition(enemy->position() + k.offset);
        // A leftover input that no case expects, so an axis that should be 0 must have been
        // written by the task.
        movement->SetMovement({0.5f, 0.5f});
        EXPECT_EQ(tree->Tick(now, TestScene::kFrame), kRunning);
        EXPECT_EQ(movement->movementInput(), k.input);
        tree->Halt();
        EXPECT_EQ(movement->movementInput(), Vec2{}) << "ending zeroes the input";
    }
}

TEST_F(MovementTasksTest, AStraightChaseWalksThroughTheHallAndFailsWithoutATarget) {
    MakeRoom(Hall(), {2.5f, 2.5f});
    Grow("<MyMoveTowardsTarget2D/>");
    EXPECT_EQ(Frame(), kFailure) << "no target yet";
    Entity* player = room.AddMarker({10.5f, 6.5f}, "Player");
    SetTarget(player);
    EXPECT_EQ(Seconds(2.f), kRunning);
    // Checked per axis, as the chase stops per axis. The straight distance may therefore be larger
    // than 1.1, up to about 1.56.
    EXPECT_LT(std::fabs(enemy->position().x - 10.5f), 1.1f);
    EXPECT_LT(std::fabs(enemy->position().y - 6.5f), 1.1f);
    // The tree's variable is not touched; the task has to find out by itself that the entity
    // behind it is gone.
    room.scene().Destroy(player);
    room.Step();
    EXPECT_EQ(Frame(), kFailure) << "the target is gone";
}

// --- MyMoveTowardsTargetAStar2D ----------------------------------------------------------------

TEST_F(MovementTasksTest, AnAStarChaseFollowsTheTargetRoundTheWall) {
    MakeRoom(kStubRoom, {3.5f, 3.5f});
    Entity* player = room.AddMarker({7.5f, 3.5f}, "Player");
    Grow("<MyMoveTowardsTargetAStar2D/>");
    SetTarget(player);
    EXPECT_EQ(Frame(), kRunning) << "a goal not yet planned is no failure";
    EXPECT_EQ(agent->seekMode, AStarAgent::SeekMode::Transform);
    EXPECT_EQ(agent->targetTransform.get(), player);
    EXPECT_FLOAT_EQ(agent->MinimumDistance, 1.f);
    // The straight line from x = 3.5 to 7.5 is cut by the stub at x = 5, so the path needs more
    // than a start and an end.
    EXPECT_GT(agent->path.size(), 2u);
    EXPECT_EQ(Seconds(3.f), kRunning);
    EXPECT_LT(Vec2::Distance(enemy->position(), player->position()), 1.f);

    // Stopped by someone else, it seeks again.
    agent->SeekOver();
    EXPECT_EQ(Frame(), kRunning);
    EXPECT_NE(agent->pathFindState, State::Idle);

    tree->Halt();
    EXPECT_EQ(agent->pathFindState, State::Idle);
}

TEST_F(MovementTasksTest, AnEscapeRunsToThePointAsFarBeyondTheEnemyAsTheTargetIsBeforeIt) {
    struct Case {
        Vec2 player, enemy, point;
    };
    // The point is twice the enemy's position minus the target's: 2 * (5, 2) - (2, 1) = (8, 3).
    // With both on the same spot it is that spot.
    const Case cases[] = {
        {{2, 1}, {5, 2}, {8, 3}},
        {{9.5f, 4.5f}, {7.5f, 4.5f}, {5.5f, 4.5f}},
        {{3, 3}, {3, 3}, {3, 3}},
    };
    MakeRoom(Hall(), {5.f, 2.f});
    movement->SetMovementSpeed(0.f);
    Entity* player = room.AddMarker({0, 0}, "Player");
    Grow("<MyMoveTowardsTargetAStar2D escape=\"true\"/>");
    SetTarget(player);
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.player.x << "," << k.player.y);
        player->SetPosition(k.player);
        enemy->SetPosition(k.enemy);
        // Starts the escape again, so the point is worked out from the positions just set.
        tree->Halt();
        EXPECT_EQ(Frame(), kRunning);
        EXPECT_EQ(agent->seekMode, AStarAgent::SeekMode::Vector3);
        EXPECT_EQ(agent->targetPosition, k.point);
    }
}

TEST_F(MovementTasksTest, AnAStarChaseThatCannotBePlannedFails) {
    MakeRoom(kPockets, {1.5f, 2.5f});
    Entity* player = room.AddMarker({6.5f, 2.5f}, "Player");
    Grow("<MyMoveTowardsTargetAStar2D/>");
    EXPECT_EQ(Frame(), kFailure) << "no target";
    SetTarget(player);
    // This tick sets the goal and reports Running; the step after it finds no way between the
    // pockets. The next tick reads that state, fails, and ending the task returns the agent to
    // Idle.
    EXPECT_EQ(Frame(), kRunning);
    EXPECT_EQ(agent->pathFindState, State::Faield);
    EXPECT_EQ(Frame(), kFailure);
    EXPECT_EQ(agent->pathFindState, State::Idle) << "ending stops the agent";

    // An escape out of the room cannot be planned either.
    Grow("<MyMoveTowardsTargetAStar2D escape=\"true\"/>");
    SetTarget(player);
    // The point to flee to is 2 * 1.5 - 2.5 = 0.5 in x, which lies in the outer wall, cell x = 0.
    player->SetPosition({2.5f, 2.5f});
    enemy->SetPosition({1.5f, 2.5f});
    room.Step();
    EXPECT_EQ(Frame(), kRunning);
    EXPECT_EQ(Frame(), kFailure);
}

// --- MyMoveToOriginPosition, MyActionWalkSpeed, MyDoNothing ------------------------------------

TEST_F(MovementTasksTest, BackToOriginPutsTheEnemyWhereItStoodWhenTheTreeWasBuilt) {
    MakeRoom(Hall(), {3.5f, 2.5f});
    Grow("<MyMoveToOriginPosition/>");
    enemy->SetPosition({9.f, 6.f});
    room.Step();
    // Ticked without a room step, so the position checked next was set by the task itself.
    EXPECT_EQ(tree->Tick(now, TestScene::kFrame), kSuccess);
    EXPECT_EQ(enemy->position(), (Vec2{3.5f, 2.5f}));
    // Had the physics body stayed at (9, 6), these steps could pull the enemy back to it.
    room.Step(5);
    EXPECT_LT(Vec2::Distance(enemy->position(), {3.5f, 2.5f}), 1e-4f) << "the body went with it";
}

TEST_F(MovementTasksTest, TheWalkSpeedEasesFivePercentATickAndStaysWhenStopped) {
    struct Case {
        float from, to;
        int ticks;
        float expected;
    };
    // Each tick covers 5% of the gap that is left: 1 to 0 gives 0.95 after one tick and 0.95^20 =
    // 0.3585 after twenty; 0 to 2 gives 0.1.
    const Case cases[] = {
        {1.f, 0.f, 1, 0.95f},
        {1.f, 0.f, 20, 0.3585f},
        {0.f, 2.f, 1, 0.1f},
        {0.5f, 0.5f, 10, 0.5f},
    };
    MakeRoom(Hall(), {3.5f, 2.5f});
    Grow("<MyActionWalkSpeed speedMultiplier=\"{BeforeUseTimeSpeedMultiplier}\"/>");
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.from << " to " << k.to << " in " << k.ticks);
        movement->movementSpeedMultiplier = k.from;
        ASSERT_TRUE(tree->SetVariable("BeforeUseTimeSpeedMultiplier", k.to));
        // Neither the time nor the room advances here, so the easing depends on the number of
        // ticks alone.
        for (int i = 0; i < k.ticks; ++i) EXPECT_EQ(tree->Tick(now, TestScene::kFrame), kRunning);
        EXPECT_NEAR(movement->movementSpeedMultiplier, k.expected, 1e-4f);
        tree->Halt();
        EXPECT_NEAR(movement->movementSpeedMultiplier, k.expected, 1e-4f);
    }
}

TEST_F(MovementTasksTest, DoingNothingStopsTheAgentAndRunsOrSucceedsAsTold) {
    MakeRoom(Hall(), {2.5f, 2.5f});
    // In the second pass the first pass's tree still exists, but nothing ticks it until Grow
    // replaces it, so the agent can plan undisturbed and reach Found again.
    for (bool returnSuccess : {false, true}) {
        SCOPED_TRACE(returnSuccess);
        agent->SeekPoint({10.5f, 2.5f}, 1.f);
        room.Step(3);
        ASSERT_EQ(agent->pathFindState, State::Found);
        Grow(std::string("<MyDoNothing returnSuccess=\"") + (returnSuccess ? "true" : "false") + "\"/>");
        EXPECT_EQ(agent->pathFindState, State::Idle) << "stopped when the tree is built";
        for (int i = 0; i < 10; ++i) EXPECT_EQ(Frame(), returnSuccess ? kSuccess : kRunning);
        EXPECT_EQ(movement->movementInput(), Vec2{});
    }
}

}  // namespace
}  // namespace ff::test
