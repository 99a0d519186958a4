/*
 * Ticks timed nodes with chosen time steps and checks at which tick each stops answering Running.
 * A node measures from the tick that starts it, and the step given to a tick becomes visible only
 * at the following one, so half a second in quarter steps means two Running answers and a result
 * on the third. The last test goes through the component and the engine's clock instead, where a
 * time scale of zero has to hold the tree.
 */
#include <gtest/gtest.h>

#include "BehaviorFixture.h"
#include "platform/behavior/BehaviorComponents.h"
#include "platform/behavior/BehaviorTaskRegistry.h"
#include "platform/behavior/BehaviorTree.h"
#include "platform/behavior/BehaviorTreeLibrary.h"
#include "support/TestScene.h"

namespace ff::test {
namespace {

// Waits run on the clock the tree is ticked with: steps of a quarter second keep the sums
// exact.
class Timing : public BehaviorFixture {};

// A one second wait sees 0, 0.25, 0.5 and 0.75 s elapsed in its first four ticks and finishes on
// the fifth at 1.0 s. Seconds and msec add up: 0.5 s and 250 ms make 0.75 s, hence three Running
// ticks. With neither given the wait succeeds at once.
TEST_F(Timing, WaitSucceedsOnceItsTimeHasPassed) {
    struct Case {
        const char* node;
        int runningTicks;  // ticks of 0.25 s answered Running before Success
    };
    for (Case c : {Case{R"(<Wait seconds="1"/>)", 4}, Case{R"(<Wait msec="500"/>)", 2},
                   Case{R"(<Wait seconds="0.5" msec="250"/>)", 3}, Case{R"(<Wait/>)", 0},
                   Case{R"(<Sleep msec="750"/>)", 3}}) {
        auto tree = Build(c.node);
        // Starting far from zero shows that the wait counts from its own start; measured from
        // zero, each of these would be over at the first tick.
        now = 10.0;
        for (int i = 0; i < c.runningTicks; ++i) ASSERT_EQ(Tick(*tree, 0.25), R) << c.node << " tick " << i;
        EXPECT_EQ(Tick(*tree, 0.25), S) << c.node;
    }
}

TEST_F(Timing, WaitReadsItsLengthFromAVariableEachTimeItStarts) {
    auto tree = Build(R"(<Wait seconds="{CoolDownTime}"/>)");
    ASSERT_TRUE(tree->SetVariable("CoolDownTime", 0.5f));
    EXPECT_EQ(Tick(*tree, 0.25), R);
    EXPECT_EQ(Tick(*tree, 0.25), R);
    EXPECT_EQ(Tick(*tree, 0.25), S);
    // Set after the first run has finished, so the next start picks it up: one Running tick
    // instead of two.
    ASSERT_TRUE(tree->SetVariable("CoolDownTime", 0.25f));
    EXPECT_EQ(Tick(*tree, 0.25), R);
    EXPECT_EQ(Tick(*tree, 0.25), S);
}

TEST_F(Timing, DelayHoldsItsChildBackThenPassesItsResult) {
    Set("a", F);
    auto tree = Build(R"(<Delay delay_msec="500"><Step id="a"/></Delay>)");
    EXPECT_EQ(Tick(*tree, 0.25), R);
    EXPECT_EQ(Tick(*tree, 0.25), R);
    // The child has not even started while the delay holds it back.
    EXPECT_EQ(journal.Take(), "");
    EXPECT_EQ(Tick(*tree, 0.25), F);
    EXPECT_EQ(journal.Take(), "a.start a.update a.end");
    EXPECT_EQ(Tick(*tree, 0.25), R);  // the next run waits again
}

TEST_F(Timing, TimeoutAbortsASlowChildAndFails) {
    Set("a", R);
    auto tree = Build(R"(<Timeout msec="500"><Step id="a"/></Timeout>)");
    EXPECT_EQ(Tick(*tree, 0.25), R);
    EXPECT_EQ(Tick(*tree, 0.25), R);
    EXPECT_EQ(Tick(*tree, 0.25), F);
    // Two updates for three ticks: at 0.5 s the timeout is checked before the child, which is
    // ended without another update.
    EXPECT_EQ(journal.Take(), "a.start a.update a.update a.end");
}

TEST_F(Timing, TimeoutLetsAQuickChildFinish) {
    Set("a", R);
    auto tree = Build(R"(<Timeout msec="500"><Step id="a"/></Timeout>)");
    EXPECT_EQ(Tick(*tree, 0.25), R);
    Set("a", S);
    EXPECT_EQ(Tick(*tree, 0.25), S);
    Set("a", R);
    // A new run has its own full time.
    EXPECT_EQ(Tick(*tree, 0.25), R);
    EXPECT_EQ(Tick(*tree, 0.25), R);
    EXPECT_EQ(Tick(*tree, 0.25), F);
}

// The quarter second before the halt is not credited: the full two Running ticks follow.
TEST_F(Timing, AHaltedWaitStartsItsTimeAfresh) {
    auto tree = Build(R"(<Wait seconds="0.5"/>)");
    EXPECT_EQ(Tick(*tree, 0.25), R);
    tree->Halt();
    EXPECT_EQ(Tick(*tree, 0.25), R);
    EXPECT_EQ(Tick(*tree, 0.25), R);
    EXPECT_EQ(Tick(*tree, 0.25), S);
}

TEST_F(Timing, AClockThatStandsStillHoldsEveryTimedNode) {
    struct Case {
        const char* node;
        BehaviorStatus after;  // once half a second has passed
    };
    Set("a", R);
    for (Case c : {Case{R"(<Wait seconds="0.5"/>)", S}, Case{R"(<Delay delay_msec="500"><AlwaysSuccess/></Delay>)", S},
                   Case{R"(<Timeout msec="500"><Step id="a"/></Timeout>)", F}}) {
        auto tree = Build(c.node);
        for (int i = 0; i < 200; ++i) ASSERT_EQ(Tick(*tree, 0.0), R) << c.node;  // paused: no game time
        // Still Running, because this half second is added to the clock after the nodes have run.
        // The next tick sees it, even with a step of zero.
        EXPECT_EQ(Tick(*tree, 0.5), R) << c.node;
        EXPECT_EQ(Tick(*tree, 0.0), c.after) << c.node;
    }
}

// The component on an entity, on the engine's scaled clock.
TEST(BehaviorTreeClock, APausedGameHoldsTheTree) {
    TestScene scene;
    scene.engine().Service<BehaviorTreeLibrary>().Put("Behaviors/WaitThenStop",
        R"(<root BTCPP_format="4"><BehaviorTree ID="T"><Wait seconds="1"/></BehaviorTree></root>)");
    Entity* e = scene.scene().CreateEntity("Enemy");
    auto* tree = e->AddComponent<BehaviorTree>();
    tree->behavior = "Behaviors/WaitThenStop";
    // Keeps the finished tree from starting again, so that finished() and the status still hold at
    // the end.
    tree->restartWhenComplete = false;
    scene.Step(30);  // half a second
    ASSERT_TRUE(tree->Instance());
    EXPECT_EQ(tree->Instance()->status(), R);
    scene.time().timeScale = 0.f;
    scene.Step(120);  // two seconds of real time, none of game time
    EXPECT_EQ(tree->Instance()->status(), R);
    EXPECT_FALSE(tree->finished());
    scene.time().timeScale = 1.f;
    // The 30 steps before the pause were half a second, so 40 more bring game time to about 1.17
    // s, past the one second wait.
    scene.Step(40);
    EXPECT_TRUE(tree->finished());
    EXPECT_EQ(tree->Instance()->status(), S);
}

}  // namespace
}  // namespace ff::test
