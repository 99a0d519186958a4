// Patrol routes: points relative to where the entity started, the index moving on when the
// entity comes within the goal distance, the three ways of going on at the ends, turning round.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CharacterFixture.h"
#include "platform/character/PatrolPath.h"
#include "platform/core/Log.h"
#include "platform/templates/Templates.h"

namespace ff::test {
namespace {

using Cycle = PatrolPath::CycleOption;
using Direction = PatrolPath::Direction;

// Tests PatrolPath by teleporting a walker, which nothing else moves, and reading which point the
// path heads for next. Make builds a new walker and path, fills in the route, places the walker
// and only then steps, because the path takes its origin in that first frame and not when the
// component is added. Reach then puts the walker on the current point and steps once, which lets
// the index move on. The walker and path members refer to the latest Make, so a case can call it
// repeatedly for a fresh route.
class PatrolPathTest : public ::testing::Test {
protected:
    PatrolPath* Make(Vec2 at, std::vector<PatrolPoint> points, Cycle cycle = Cycle::BackAndForth,
                     Direction direction = Direction::Forward) {
        walker = t.scene().CreateEntity("Walker");
        path = walker->AddComponent<PatrolPath>();
        path->points = std::move(points);
        path->cycleOption = cycle;
        path->initialDirection = direction;
        walker->SetPosition(at);  // placed after creation, as rooms place enemies
        t.Step();
        return path;
    }
    /// Puts the walker on its current point and lets one frame pass.
    int Reach() {
        // The position has to be read before the step, since the step moves the index on. What is
        // returned is therefore the next point to head for, not the one just visited.
        walker->SetPosition(path->CurrentPoint());
        t.Step();
        return path->CurrentIndex();
    }

    CharacterScene t;
    Entity* walker = nullptr;
    PatrolPath* path = nullptr;
};

// The points lie at least one unit from each other and from the origin, so with the small goal
// distances used here a walker at one of them, or at its start, does not reach another by
// accident.
const std::vector<PatrolPoint> kTriangle = {{{1, 0}, 0.f}, {{1, 1}, 2.f}, {{0, 1}, 0.5f}};

TEST_F(PatrolPathTest, PointsAreOffsetsFromWhereTheWalkerStartedAndStayPut) {
    Make({3, 2}, kTriangle);
    EXPECT_EQ(path->origin(), (Vec2{3, 2}));
    EXPECT_EQ(path->CurrentIndex(), 0);
    // Origin (3, 2) plus offset (1, 0) gives (4, 2); the other points are worked out the same way.
    EXPECT_EQ(path->CurrentPoint(), (Vec2{4, 2}));
    EXPECT_EQ(path->PointPosition(1), (Vec2{4, 3}));
    EXPECT_EQ(path->PointPosition(2), (Vec2{3, 3}));
    EXPECT_FLOAT_EQ(path->Delay(1), 2.f);
    walker->SetPosition({-5, -5});
    t.Step();
    EXPECT_EQ(path->CurrentPoint(), (Vec2{4, 2})) << "the route does not follow the walker";
}

TEST_F(PatrolPathTest, EachWayOfGoingOnVisitsThePointsInItsOrder) {
    struct Case {
        const char* name;
        Cycle cycle;
        Direction direction;
        std::vector<int> indices;  // after reaching the current point, again and again
    };
    // Every route starts at index 0, whatever its direction. A backward ping-pong has nothing
    // before 0, so it turns and goes to 1 just like the forward one; a backward loop wraps from 0
    // to 2. The once-only route stays on 2 after arriving there.
    const Case cases[] = {
        {"ping-pong", Cycle::BackAndForth, Direction::Forward, {1, 2, 1, 0, 1, 2, 1}},
        {"ping-pong backward", Cycle::BackAndForth, Direction::Backward, {1, 2, 1, 0, 1}},
        {"loop", Cycle::Loop, Direction::Forward, {1, 2, 0, 1, 2, 0}},
        {"loop backward", Cycle::Loop, Direction::Backward, {2, 1, 0, 2, 1}},
        {"once", Cycle::OnlyOnce, Direction::Forward, {1, 2, 2, 2}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Make({0, 0}, kTriangle, k.cycle, k.direction);
        std::vector<int> got;
        for (size_t i = 0; i < k.indices.size(); ++i) got.push_back(Reach());
        EXPECT_EQ(got, k.indices);
    }
}

TEST_F(PatrolPathTest, OnlyTheGoalDistanceCountsAsReached) {
    struct Case {
        float offset;
        float goalDistance;
        bool reached;
    };
    const Case cases[] = {{0.15f, 0.1f, false}, {0.05f, 0.1f, true}, {0.5f, 0.6f, true}, {0.5f, 0.4f, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.offset << " against " << k.goalDistance);
        Make({0, 0}, kTriangle);
        // Set after Make has already stepped, so the path has to use the current value when it
        // measures.
        path->goalDistance = k.goalDistance;
        // The offset points down from (1, 0) while the next point is (1, 1). With offset 0.5 the
        // walker is 1.5 from that point, outside even the 0.6 goal distance, so the three further
        // steps cannot move the index again.
        walker->SetPosition(path->CurrentPoint() + Vec2{0, -k.offset});  // away from the next point
        t.Step();
        EXPECT_EQ(path->CurrentIndex(), k.reached ? 1 : 0);
        t.Step(3);
        EXPECT_EQ(path->CurrentIndex(), k.reached ? 1 : 0) << "one point a visit, not one a frame";
    }
}

TEST_F(PatrolPathTest, ChangingDirectionHeadsBackToThePointCameFrom) {
    Make({0, 0}, kTriangle);
    ASSERT_EQ(Reach(), 1);
    // The path was heading from point 0 to point 1, so turning round makes 0 the target at once,
    // without waiting for a point to be reached.
    path->ChangeDirection();
    EXPECT_EQ(path->direction(), Direction::Backward);
    EXPECT_EQ(path->CurrentIndex(), 0);
    EXPECT_EQ(Reach(), 1) << "at the first point a ping-pong turns forward again";
    EXPECT_EQ(path->direction(), Direction::Forward);

    Make({0, 0}, kTriangle, Cycle::Loop);
    // Index 0 wraps back to 2 here, and reaching 2 while still going backward leads to 1.
    path->ChangeDirection();
    EXPECT_EQ(path->CurrentIndex(), 2) << "a loop turned round at its start goes on with the last point";
    EXPECT_EQ(Reach(), 1);
}

TEST_F(PatrolPathTest, ShortRoutesStandStill) {
    // Without points the current point falls back to the origin, and asking for a delay gives 0
    // although index 0 does not exist.
    Make({2, 2}, {});
    EXPECT_EQ(path->CurrentPoint(), (Vec2{2, 2}));
    EXPECT_FLOAT_EQ(path->Delay(0), 0.f);
    EXPECT_EQ(Reach(), 0);
    // With a single point the loop wraps onto the same index, so the target stays at (2, 2) + (0,
    // 3) = (2, 5) however often it is reached.
    Make({2, 2}, {{{0, 3}, 1.f}}, Cycle::Loop);
    EXPECT_EQ(Reach(), 0);
    EXPECT_EQ(Reach(), 0);
    EXPECT_EQ(path->CurrentPoint(), (Vec2{2, 5}));
}

TEST_F(PatrolPathTest, ReadFromATemplateWithAnUnreachableGoalDistanceMended) {
    auto& templates = t.engine().Service<Templates>();
    // Opened before the template is parsed and instantiated, so the warning is caught whenever the
    // goal distance gets mended.
    LogCapture log;
    auto tpl = templates.Parse({{"name", "Guard"},
                                {"components",
                                 {{{"type", "PatrolPath"},
                                   {"points", {{{"position", {1, 0}}, {"delay", 2}}, {{"position", {0, 2}}}}},
                                   {"cycleOption", "Loop"},
                                   {"initialDirection", "Backward"},
                                   {"goalDistance", 0}}}}},
                               "Enemy/Guard.json");
    ASSERT_TRUE(tpl);
    Entity* e = templates.Instantiate(*tpl, Vec2{5, 5});
    ASSERT_TRUE(e);
    auto* p = e->GetComponent<PatrolPath>();
    ASSERT_TRUE(p);
    t.Step();
    ASSERT_EQ(p->points.size(), 2u);
    EXPECT_EQ(p->CurrentPoint(), (Vec2{6, 5}));
    EXPECT_FLOAT_EQ(p->Delay(0), 2.f);
    // The second point gives no delay in the template, so it reads as 0.
    EXPECT_FLOAT_EQ(p->Delay(1), 0.f);
    EXPECT_EQ(p->cycleOption, Cycle::Loop);
    EXPECT_EQ(p->direction(), Direction::Backward);
    EXPECT_TRUE(log.Contains("PatrolPath on Guard(Clone)", LogLevel::Warning));
    EXPECT_FLOAT_EQ(p->goalDistance, 0.1f);
    // Going backward from index 0 in a loop of two wraps to 1. With a goal distance of 0.1
    // standing on the point counts as reached.
    e->SetPosition(p->CurrentPoint());
    t.Step();
    EXPECT_EQ(p->CurrentIndex(), 1) << "the mended distance is reachable";
}

}  // namespace
}  // namespace ff::test
