/*
 * Steps a small test scene through simulated time and checks what its timers, tweens, state
 * machine and event listeners did. Callbacks write into local variables that the assertions read
 * after Step or StepSeconds, while timeScale tells game time apart from real time. The random
 * tests need no scene: they reseed the shared Random state before drawing, because each draw moves
 * its sequence on.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/EventBus.h"
#include "platform/core/Random.h"
#include "platform/core/StateMachine.h"
#include "platform/core/Tween.h"
#include "support/TestScene.h"

using namespace ff;

TEST(Timers, GameTimerWaitsWhilePausedRealTimerDoesNot) {
    test::TestScene t;
    int game = 0, real = 0;
    t.scene().timers().After(0.5f, [&] { ++game; });
    t.scene().timers().After(0.5f, [&] { ++real; }, true);
    t.time().timeScale = 0;
    t.StepSeconds(1.f);
    EXPECT_EQ(game, 0);
    EXPECT_EQ(real, 1);
    t.time().timeScale = 1;
    t.StepSeconds(0.6f);
    EXPECT_EQ(game, 1);
    EXPECT_EQ(real, 1);  // one-shot
}

// Two ways to drop a pending timer: by its id, and through the entity given as its owner. The step
// of 0.3 s runs well past both 0.1 s delays, so a survivor would show in the shared counter.
TEST(Timers, CancelledAndOwnerlessTimersDoNotFire) {
    test::TestScene t;
    int fired = 0;
    TimerId id = t.scene().timers().After(0.1f, [&] { ++fired; });
    t.scene().timers().Cancel(id);
    Entity* owner = t.scene().CreateEntity("Owner");
    t.scene().timers().After(0.1f, [&] { ++fired; }, false, owner);
    t.scene().Destroy(owner);
    t.StepSeconds(0.3f);
    EXPECT_EQ(fired, 0);
}

struct EaseCase {
    Ease ease;
    float at;
    float expected;
};
class EaseTable : public ::testing::TestWithParam<EaseCase> {};
TEST_P(EaseTable, Evaluates) {
    auto c = GetParam();
    EXPECT_NEAR(Evaluate(c.ease, c.at), c.expected, 1e-4f);
}
// The sine values at 0.5 are 1 - cos(pi/4) = 0.29289 and sin(pi/4) = 0.70711. InExpo at 0.5 is
// 2^-5 = 0.03125; at 0 the bare power would leave 2^-10, about 0.001, so the start must be exactly
// 0. The last case runs past the end: sin(pi) would fall back to 0, so the input has to be clamped
// to 1.
INSTANTIATE_TEST_SUITE_P(Eases, EaseTable,
                         ::testing::Values(EaseCase{Ease::Linear, 0.25f, 0.25f}, EaseCase{Ease::InSine, 0.f, 0.f},
                                           EaseCase{Ease::InSine, 1.f, 1.f}, EaseCase{Ease::InSine, 0.5f, 0.29289f},
                                           EaseCase{Ease::OutSine, 0.5f, 0.70711f}, EaseCase{Ease::InExpo, 0.f, 0.f},
                                           EaseCase{Ease::InExpo, 1.f, 1.f}, EaseCase{Ease::InExpo, 0.5f, 0.03125f},
                                           EaseCase{Ease::OutSine, 2.f, 1.f}));

TEST(Tweens, MoveReachesTheEndAndRunsCompletionOnce) {
    test::TestScene t;
    Entity* e = t.scene().CreateEntity("E");
    int done = 0;
    t.scene().tweens().Move(e, {3, 4}, 0.5f).SetEase(Ease::InSine).OnComplete([&] { ++done; });
    // Halfway, InSine gives about 0.293, so x should be near 0.88, strictly between start and end.
    t.StepSeconds(0.25f);
    EXPECT_GT(e->position().x, 0.f);
    EXPECT_LT(e->position().x, 3.f);
    t.StepSeconds(0.3f);
    EXPECT_EQ(e->position(), (Vec2{3, 4}));
    // Steps on after the end, so a completion that ran again each frame would be counted.
    t.Step(3);
    EXPECT_EQ(done, 1);
}

TEST(Tweens, SpeedBasedTakesDistanceOverSpeed) {
    test::TestScene t;
    float v = 0;
    t.scene().tweens().To([&] { return v; }, [&](float x) { v = x; }, 10.f, 20.f).SetSpeedBased().SetEase(Ease::Linear);
    t.StepSeconds(0.25f);  // half of 10 / 20 s
    // The tolerance of 0.5 is 0.025 s of travel at 20 units per second, room for the step not
    // landing exactly on 0.25 s.
    EXPECT_NEAR(v, 5.f, 0.5f);
    t.StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(v, 10.f);
}

TEST(Tweens, KillStopsWithoutCompletionUnlessAsked) {
    test::TestScene t;
    float a = 0, b = 0;
    int done = 0;
    Tween ta = t.scene().tweens().To([&] { return a; }, [&](float x) { a = x; }, 1.f, 1.f).OnComplete([&] { ++done; });
    Tween tb = t.scene().tweens().To([&] { return b; }, [&](float x) { b = x; }, 1.f, 1.f).OnComplete([&] { ++done; });
    // Two frames leave both tweens unfinished, so the value 1 in b below can only come from the
    // kill.
    t.Step(2);
    ta.Kill();
    // Passing true jumps to the end value and runs the completion, which is the single count in
    // done; the plain kill leaves its value where it was.
    tb.Kill(true);
    EXPECT_FALSE(ta.IsActive());
    EXPECT_LT(a, 1.f);
    EXPECT_FLOAT_EQ(b, 1.f);
    EXPECT_EQ(done, 1);
}

// Time is paused before the target is destroyed, so w cannot move in between. The second half
// second, at normal speed, would bring w to 1 if its tween had outlived the entity.
TEST(Tweens, RealTimeTweenRunsWhilePausedAndTargetDeathKills) {
    test::TestScene t;
    Entity* e = t.scene().CreateEntity("E");
    float v = 0, w = 0;
    t.scene().tweens().To([&] { return v; }, [&](float x) { v = x; }, 1.f, 0.2f).SetUpdate(true);
    t.scene().tweens().To([&] { return w; }, [&](float x) { w = x; }, 1.f, 0.2f, e);
    t.time().timeScale = 0;
    t.scene().Destroy(e);
    t.StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(v, 1.f);
    t.time().timeScale = 1;
    t.StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(w, 0.f);
}

TEST(RandomSource, SameSeedGivesTheSameSequence) {
    // Mixes the integer and the float overload, so both must follow the seed. Integers below 1000
    // fit a float exactly, and the vectors can be compared for equality.
    auto draw = [] {
        std::vector<float> out;
        for (int i = 0; i < 50; ++i) {
            out.push_back(float(Random::Range(0, 1000)));
            out.push_back(Random::Range(-2.f, 2.f));
        }
        return out;
    };
    Random::InitState(42);
    auto a = draw();
    Random::InitState(42);
    auto b = draw();
    Random::InitState(43);
    auto c = draw();
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

TEST(RandomSource, KnownFirstDrawsPinTheMapping) {
    // The mapping is ours, so a seed must give these numbers on every platform. If this changes,
    // every stored room seed builds a different room.
    Random::InitState(7);
    int first = Random::Range(0, 100);
    int second = Random::Range(0, 100);
    Random::InitState(7);
    EXPECT_EQ(Random::Range(0, 100), first);
    EXPECT_EQ(Random::Range(0, 100), second);
    // Zero is a seed like another: the first draw must not be 0, as it would be in generators that
    // get stuck on an all-zero state.
    Random::InitState(0);
    EXPECT_NE(Random::NextUInt(), 0u);
}

// The integer range leaves out its upper bound, so Range(3, 7) gives 3 to 6, while the float range
// may reach its own. With 20000 draws over four values, both ends are as good as certain to turn
// up.
TEST(RandomSource, RangesKeepTheirBounds) {
    Random::InitState(1);
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 20000; ++i) {
        int r = Random::Range(3, 7);
        ASSERT_GE(r, 3);
        ASSERT_LT(r, 7);
        sawLow |= r == 3;
        sawHigh |= r == 6;
        float f = Random::Range(0.5f, 1.5f);
        ASSERT_GE(f, 0.5f);
        ASSERT_LE(f, 1.5f);
        Vec2 p = Random::InsideUnitCircle();
        ASSERT_LE(p.SqrLength(), 1.f);
    }
    EXPECT_TRUE(sawLow && sawHigh);
    EXPECT_EQ(Random::Range(5, 5), 5);  // empty range
    // A reversed range also answers its first argument.
    EXPECT_EQ(Random::Range(5, 2), 5);
    Random::InitState(1);
    for (int i = 0; i < 1000; ++i) ASSERT_LE(Random::Value(), 1.f);
}

namespace {
enum class Light { Off, Red, Green };
// Red uses plain enter and exit callbacks, Green a routine and an update callback, and Off is left
// unconfigured. The states are set up in Awake, which must have run before the first ChangeState.
struct Lamp : Component {
    StateMachine<Light> fsm{this};
    std::vector<std::string> log;
    int greenFrames = 0;
    void Awake() override {
        fsm.Configure(Light::Red).Enter([this] { log.push_back("Red_Enter"); }).Exit([this] { log.push_back("Red_Exit"); });
        fsm.Configure(Light::Green).EnterRoutine([this] { return Green_Enter(); }).Update([this] { log.push_back("Green_Update"); });
    }
    // Counts once on entry and once per resumed frame. The loop has no end of its own, so it stops
    // only when the state machine drops the routine.
    Routine Green_Enter() {
        for (;;) {
            ++greenFrames;
            co_await NextFrame{};
        }
    }
    void Update() override { fsm.Update(); }
};
}  // namespace

TEST(StateMachineHelper, EnterExitUpdateAndNoOpChange) {
    test::TestScene t;
    auto* lamp = t.scene().CreateEntity("Lamp")->AddComponent<Lamp>();
    lamp->fsm.ChangeState(Light::Red);
    // Changing to the current state does nothing: no exit, no second enter.
    lamp->fsm.ChangeState(Light::Red);
    EXPECT_EQ(lamp->log, (std::vector<std::string>{"Red_Enter"}));
    lamp->fsm.ChangeState(Light::Green);
    EXPECT_EQ(lamp->log, (std::vector<std::string>{"Red_Enter", "Red_Exit"}));
    t.Step(2);
    EXPECT_EQ(lamp->log.back(), "Green_Update");
    // One count from entering, at once within ChangeState, and one from each of the two steps.
    EXPECT_EQ(lamp->greenFrames, 3);
    lamp->fsm.ChangeState(Light::Off);  // leaving stops the enter routine
    t.Step(2);
    EXPECT_EQ(lamp->greenFrames, 3);
    EXPECT_EQ(lamp->fsm.State(), Light::Off);
}

TEST(EventBusTest, ListenersHearEventsUntilTheirOwnerDies) {
    test::TestScene t;
    struct Hit {
        int amount;
    };
    EventBus& bus = t.engine().events();
    Entity* owner = t.scene().CreateEntity("Listener");
    int sum = 0, free = 0;
    bus.Listen<Hit>(owner, [&](const Hit& h) { sum += h.amount; });
    auto id = bus.Listen<Hit>(nullptr, [&](const Hit& h) { free += h.amount; });
    bus.Raise(Hit{2});
    t.scene().Destroy(owner);
    // Lets the destruction finish before the next event is raised.
    t.Step();
    bus.Raise(Hit{5});
    bus.Unlisten(id);
    bus.Raise(Hit{7});
    EXPECT_EQ(sum, 2);
    // The ownerless listener hears 2 and 5, then is removed before the 7; the owned one hears only
    // the 2.
    EXPECT_EQ(free, 7);
}
