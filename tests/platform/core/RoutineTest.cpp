/*
 * Runs coroutines owned by a component and checks when they advance and when they end.
 * StartRoutine runs the body at once up to its first wait, and each later Step of the test scene
 * carries it on when its wait is over. Routines can end by returning, by a stop request from
 * outside or from within, or because their owner is switched off or destroyed. The tests read the
 * progress from step counters, a log of numbers and the scheduler's Count.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/core/Log.h"
#include "support/TestScene.h"

using namespace ff;

namespace {

struct Runner : Component {
    int steps = 0;
    bool finished = false;
    Routine GameTimer(float seconds) {
        co_await WaitSeconds(seconds);
        ++steps;
        finished = true;
    }
    Routine RealTimer(float seconds) {
        co_await WaitRealSeconds(seconds);
        ++steps;
        finished = true;
    }
    Routine EveryFrame() {
        // Has no end of its own, so any stop in its count comes from the scheduler.
        for (;;) {
            ++steps;
            co_await NextFrame{};
        }
    }
    // The coroutine keeps only the pointer across its wait, so the log must outlive the routine.
    // The test that uses it declares the log before the scene for that reason.
    Routine Child(std::vector<int>* log) {
        log->push_back(2);
        co_await NextFrame{};
        log->push_back(3);
    }
    Routine Parent(std::vector<int>* log) {
        log->push_back(1);
        // Parent goes on only when Child has returned, and in the same frame, so 3 and 4 are
        // logged by one Step.
        co_await Child(log);
        log->push_back(4);
    }
};

}  // namespace

TEST(Routine, RunsAtOnceUpToItsFirstWait) {
    test::TestScene t;
    auto* r = t.scene().CreateEntity("R")->AddComponent<Runner>();
    r->StartRoutine(r->EveryFrame());
    EXPECT_EQ(r->steps, 1);
    t.Step();
    EXPECT_EQ(r->steps, 2);
    t.Step(3);
    EXPECT_EQ(r->steps, 5);
}

TEST(Routine, GameTimeWaitStopsAtTimeScaleZeroWhileRealTimeGoesOn) {
    test::TestScene t;
    auto* game = t.scene().CreateEntity("G")->AddComponent<Runner>();
    auto* real = t.scene().CreateEntity("R")->AddComponent<Runner>();
    game->StartRoutine(game->GameTimer(0.5f));
    real->StartRoutine(real->RealTimer(0.5f));
    // Set after both routines have started, so a wait already under way must also stand still.
    t.time().timeScale = 0.f;
    t.StepSeconds(1.0f);
    EXPECT_FALSE(game->finished);
    EXPECT_TRUE(real->finished);
    t.time().timeScale = 1.f;
    // None of the 0.5 seconds passed while the scale was zero, so the full wait still has to fit
    // into these 0.6 seconds.
    t.StepSeconds(0.6f);
    EXPECT_TRUE(game->finished);
}

TEST(Routine, WaitSecondsEndsOnTheFirstFrameAtOrAfterTheDeadline) {
    test::TestScene t;
    auto* r = t.scene().CreateEntity("R")->AddComponent<Runner>();
    // Neither 0.1 nor 1/60 is exact in binary, so the summed time may differ from the deadline by
    // a rounding error. The routine must still end on the sixth frame, not the seventh.
    r->StartRoutine(r->GameTimer(0.1f));
    t.Step(5);  // 5/60 s < 0.1 s
    EXPECT_FALSE(r->finished);
    t.Step(1);  // 6/60 s = 0.1 s
    EXPECT_TRUE(r->finished);
}

TEST(Routine, AwaitingAChildRunsItToTheEndFirst) {
    std::vector<int> log;
    test::TestScene t;
    auto* r = t.scene().CreateEntity("R")->AddComponent<Runner>();
    r->StartRoutine(r->Parent(&log));
    EXPECT_EQ(log, (std::vector<int>{1, 2}));
    t.Step();
    EXPECT_EQ(log, (std::vector<int>{1, 2, 3, 4}));
}

TEST(Routine, StopsWhenOwnerIsDisabledOrDestroyed) {
    test::TestScene t;
    Entity* e = t.scene().CreateEntity("R");
    auto* r = e->AddComponent<Runner>();
    r->StartRoutine(r->EveryFrame());
    t.Step();
    // Off and on again with no frame between: the stop has to happen at the switch itself, not
    // when the next frame looks at the owner.
    e->SetActive(false);
    e->SetActive(true);
    int after = r->steps;
    t.Step(3);
    EXPECT_EQ(r->steps, after);  // a disabled owner's routines do not come back

    // The owner can start routines again once it is active, and a count of 1 shows that the
    // stopped one no longer takes up a place.
    r->StartRoutine(r->EveryFrame());
    EXPECT_EQ(t.scene().routines().Count(), 1u);
    t.scene().Destroy(e);
    t.Step();
    EXPECT_EQ(t.scene().routines().Count(), 0u);
}

TEST(Routine, StopOnRequest) {
    test::TestScene t;
    auto* r = t.scene().CreateEntity("R")->AddComponent<Runner>();
    RoutineId id = r->StartRoutine(r->EveryFrame());
    EXPECT_TRUE(t.scene().routines().IsRunning(id));
    r->StopRoutine(id);
    EXPECT_FALSE(t.scene().routines().IsRunning(id));
    int before = r->steps;
    t.Step(2);
    EXPECT_EQ(r->steps, before);
}

TEST(Routine, ARoutineMayStopItself) {
    test::TestScene t;
    struct SelfStop : Component {
        int steps = 0;
        Routine Run() {
            for (;;) {
                ++steps;
                // The routine is still running when it is stopped, so it carries on to its next
                // wait and is not resumed after that. Steps is 1 at the start and 3 after two
                // frames; the other four add nothing.
                if (steps == 3) StopAllRoutines();
                co_await NextFrame{};
            }
        }
    };
    auto* r = t.scene().CreateEntity("R")->AddComponent<SelfStop>();
    r->StartRoutine(r->Run());
    t.Step(6);
    EXPECT_EQ(r->steps, 3);
}

TEST(Routine, ARoutineCannotStartOnAnInactiveComponent) {
    test::TestScene t;
    LogCapture log;
    Entity* e = t.scene().CreateEntity("R");
    auto* r = e->AddComponent<Runner>();
    e->SetActive(false);
    // Calling EveryFrame only creates the coroutine; StartRoutine is what runs its first piece. A
    // refused start therefore returns the id 0 and leaves steps at 0.
    EXPECT_EQ(r->StartRoutine(r->EveryFrame()), 0u);
    EXPECT_EQ(r->steps, 0);
    EXPECT_TRUE(log.Contains("inactive", LogLevel::Warning));
}
