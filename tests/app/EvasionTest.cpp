// The pilot's judgement of danger on straight-line motion: when a shot meets a body that walks and
// then stands, which way it steps out of a shot's line, when it dashes, and the distance it keeps
// from enemies that wind up, fire or chase.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>

#include "app/Evasion.h"

namespace ff::app {
namespace {

constexpr float kNever = 1e8f;  // TimeToHit reports "never" above this

struct HitCase {
    const char* what;
    friend void PrintTo(const HitCase& c, std::ostream* os) { *os << c.what; }
    Evasion::Shot shot;
    Vec2 walk;       // the body's velocity while it walks
    float walkFor;   // seconds of walking, then it stands
    float expected;  // seconds, or above kNever for no hit
};

class ShotMeetsBody : public ::testing::TestWithParam<HitCase> {};

TEST_P(ShotMeetsBody, AtTheRightTimeOrNever) {
    const HitCase& c = GetParam();
    // The body at the origin; it counts as met within 0.5 of the shot's centre.
    float t = Evasion::TimeToHit(c.shot, {0, 0}, c.walk, c.walkFor, 0.5f, Evasion::kHorizon);
    if (c.expected > kNever)
        EXPECT_GT(t, Evasion::kHorizon) << c.what << ": met at " << t;
    else
        EXPECT_NEAR(t, c.expected, 1e-3f) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShotMeetsBody,
    ::testing::Values(
        HitCase{"straight at a standing body", {{3, 0}, {-6, 0}, 0.15f, 1e9f}, {}, 0, 2.5f / 6.f},
        HitCase{"already touching", {{0.2f, 0}, {-6, 0}, 0.15f, 1e9f}, {}, 0, 0},
        HitCase{"passing a unit beside", {{3, 1}, {-6, 0}, 0.15f, 1e9f}, {}, 0, 1e9f},
        HitCase{"flying away", {{1, 0}, {6, 0}, 0.15f, 1e9f}, {}, 0, 1e9f},
        HitCase{"stopped by a wall before it arrives", {{3, 0}, {-6, 0}, 0.15f, 2.f}, {}, 0, 1e9f},
        HitCase{"stopped by a wall just behind the body", {{3, 0}, {-6, 0}, 0.15f, 3.f}, {}, 0, 2.5f / 6.f},
        HitCase{"the body walks out of its line", {{3, 0}, {-6, 0}, 0.15f, 1e9f}, {0, 5}, 1.f, 1e9f},
        HitCase{"the body walks into its line", {{3, -2}, {-6, 0}, 0.15f, 1e9f}, {0, -5}, 1.f, 0.4180f},
        // Walks 0.05 s (0.25 up) into a wall, then stands still in the line, farther off the path.
        HitCase{"the body's walk is cut short by a wall", {{3, 0}, {-6, 0}, 0.15f, 1e9f}, {0, 5}, 0.05f, 0.4278f},
        HitCase{"too slow to arrive within the horizon", {{9, 0}, {-5, 0}, 0.15f, 1e9f}, {}, 0, 1e9f},
        HitCase{"a still shot the body walks onto", {{2, 0}, {0, 0}, 0.15f, 1e9f}, {5, 0}, 1.f, 0.3f}));

/// A body at the origin, five units a second, in an open field.
Evasion::Body OpenField(bool canDash = false) {
    Evasion::Body b;
    b.at = {0, 0};
    b.radius = 0.3f;
    b.speed = 5.f;
    b.canDash = canDash;
    return b;
}

/// The orb the enemies fire: six units a second, 0.14 across the half.
Evasion::Shot Orb(Vec2 at, Vec2 velocity) {
    Evasion::Shot s;
    s.at = at;
    s.velocity = velocity;
    s.radius = 0.14f;
    return s;
}

TEST(Evasion, NothingToFearLeavesTheFightsWayAlone) {
    Evasion e;
    e.Begin(OpenField(true));
    EXPECT_FALSE(e.AnythingToFear());
    auto c = e.Choose({0.6f, 0.8f}, {});
    EXPECT_FALSE(c.threatened);
    EXPECT_FALSE(c.dash);
    EXPECT_EQ(c.steer, (Vec2{0.6f, 0.8f}));
    // A shot flying away, and a sleeping enemy beside it, ask for nothing either.
    e.AddShot(Orb({1, 0}, {6, 0}));
    e.AddFoe({{1.2f, 0}, {}, 0.3f, Evasion::FoeState::Calm});
    c = e.Choose({}, {});
    EXPECT_FALSE(c.threatened);
    EXPECT_EQ(c.steer, Vec2{});
}

struct DodgeCase {
    const char* what;
    friend void PrintTo(const DodgeCase& c, std::ostream* os) { *os << c.what; }
    Vec2 from, velocity;  // one orb
};

class StepsOffTheLine : public ::testing::TestWithParam<DodgeCase> {};

TEST_P(StepsOffTheLine, SidewaysAndClearOfTheShot) {
    const DodgeCase& c = GetParam();
    Evasion e;
    e.Begin(OpenField(false));
    e.AddShot(Orb(c.from, c.velocity));
    auto choice = e.Choose({}, {});
    ASSERT_TRUE(choice.threatened) << c.what;
    EXPECT_FALSE(choice.dash) << c.what << ": no dash to spend";
    Vec2 line = c.velocity.Normalized();
    EXPECT_LT(std::fabs(Vec2::Dot(choice.steer, line)), 0.75f) << c.what << ": across the line, not along it";
    EXPECT_GT(choice.steer.Length(), 0.9f) << c.what;
    // The chosen walk meets nothing within the horizon.
    float t = Evasion::TimeToHit(e.shots()[0], {0, 0}, choice.steer * 5.f, 10.f, 0.3f + 0.14f, Evasion::kHorizon);
    EXPECT_GT(t, Evasion::kHorizon) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, StepsOffTheLine,
                         ::testing::Values(DodgeCase{"from the right", {5, 0}, {-6, 0}},
                                           DodgeCase{"from above", {0, 4}, {0, -6}},
                                           DodgeCase{"from below left", {-3, -3}, {4.3f, 4.3f}},
                                           DodgeCase{"a fast one from the left", {-6, 0}, {12, 0}}));

TEST(Evasion, KeepsTheWayItChoseWhenTwoAreAsGood) {
    // A shot straight from the right: up and down are mirror images.
    for (Vec2 previous : {Vec2{0, 1}, Vec2{0, -1}}) {
        Evasion e;
        e.Begin(OpenField());
        e.AddShot(Orb({5, 0}, {-6, 0}));
        auto c = e.Choose({}, previous);
        EXPECT_GT(Vec2::Dot(c.steer, previous), 0.5f) << "previous way " << previous.y;
    }
}

TEST(Evasion, AFightsWayIntoAShotIsOverruled) {
    Evasion e;
    e.Begin(OpenField());
    e.AddShot(Orb({3, 2}, {-6, 0}));  // passes above the body, into the way the fight wants
    auto c = e.Choose({0, 1}, {});
    EXPECT_TRUE(c.threatened);
    EXPECT_GT(c.hitIn, Evasion::kHorizon) << "the way taken meets nothing";
}

struct DashCase {
    const char* what;
    friend void PrintTo(const DashCase& c, std::ostream* os) { *os << c.what; }
    Evasion::Shot shot;
    float freeAcross;  // how far the body can walk any way but straight along the shot's line
    float freeAlong;
    bool canDash;
    bool expectDash;
};

class DashesWhenWalkingIsTooLate : public ::testing::TestWithParam<DashCase> {};

TEST_P(DashesWhenWalkingIsTooLate, OnlyThen) {
    const DashCase& c = GetParam();
    Evasion e;
    e.Begin(OpenField(c.canDash));
    e.AddShot(c.shot);
    for (int k = 0; k < Evasion::kWays; ++k)
        e.SetFreeDistance(k, std::fabs(Evasion::Way(k).x) < 0.99f ? c.freeAcross : c.freeAlong);
    auto choice = e.Choose({}, {});
    EXPECT_TRUE(choice.threatened) << c.what;
    EXPECT_EQ(choice.dash, c.expectDash) << c.what;
    if (choice.dash) {
        EXPECT_NEAR(choice.steer.Length(), 1.f, 1e-4f) << c.what;
    }
}

constexpr float kOpen = 1e9f;

INSTANTIATE_TEST_SUITE_P(
    Cases, DashesWhenWalkingIsTooLate,
    ::testing::Values(DashCase{"time enough to walk aside", Orb({5, 0}, {-6, 0}), kOpen, kOpen, true, false},
                      DashCase{"a step away", Orb({0.65f, 0}, {-6, 0}), kOpen, kOpen, true, true},
                      DashCase{"a step away, the dash not ready", Orb({0.65f, 0}, {-6, 0}), kOpen, kOpen, false, false},
                      DashCase{"fast, but time enough to walk aside", Orb({2.5f, 0}, {-14, 0}), kOpen, kOpen, true, false},
                      DashCase{"fast and near", Orb({1.2f, 0}, {-14, 0}), kOpen, kOpen, true, true},
                      // Backing off along its line only puts the hit off: it waits for the last moment.
                      DashCase{"in a corridor, not yet", Orb({1.4f, 0}, {-6, 0}), 0.1f, kOpen, true, false},
                      DashCase{"in a corridor, now", Orb({0.9f, 0}, {-6, 0}), 0.1f, kOpen, true, true},
                      DashCase{"boxed in", Orb({1.2f, 0}, {-6, 0}), 0.1f, 0.1f, true, true}));

struct FoeCase {
    const char* what;
    friend void PrintTo(const FoeCase& c, std::ostream* os) { *os << c.what; }
    Evasion::Foe foe;
    bool expectAway;  // steps away from it (else it is no reason to move)
};

class KeepsItsDistance : public ::testing::TestWithParam<FoeCase> {};

TEST_P(KeepsItsDistance, FromThoseAboutToFireAndThoseThatChase) {
    const FoeCase& c = GetParam();
    Evasion e;
    e.Begin(OpenField());
    e.AddFoe(c.foe);
    auto choice = e.Choose({}, {});
    EXPECT_EQ(choice.threatened, c.expectAway) << c.what;
    if (c.expectAway) {
        // Half a second of the chosen walk gains a good distance on the enemy, wherever it goes.
        Vec2 foeLater = c.foe.at + c.foe.velocity * 0.5f;
        float now = Vec2::Distance({}, c.foe.at), later = Vec2::Distance(choice.steer * 2.5f, foeLater);
        EXPECT_GT(later, now + 1.f) << c.what;
        EXPECT_GT(Vec2::Dot(choice.steer, (Vec2{} - c.foe.at).Normalized()), 0.f) << c.what << ": not past it";
    } else {
        EXPECT_EQ(choice.steer, Vec2{}) << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KeepsItsDistance,
    ::testing::Values(FoeCase{"winding up near", {{2.5f, 0}, {}, 0.3f, Evasion::FoeState::WindingUp}, true},
                      FoeCase{"firing near", {{0, -3}, {}, 0.3f, Evasion::FoeState::Firing}, true},
                      FoeCase{"winding up far", {{7, 0}, {}, 0.3f, Evasion::FoeState::WindingUp}, false},
                      FoeCase{"chasing", {{1.6f, 0.4f}, {-3, 0}, 0.3f, Evasion::FoeState::Calm}, true},
                      FoeCase{"calm beside, not coming", {{1.2f, 0}, {}, 0.3f, Evasion::FoeState::Calm}, false},
                      FoeCase{"calm, walking past", {{1.5f, 0}, {0, 2}, 0.3f, Evasion::FoeState::Calm}, false},
                      FoeCase{"touching", {{0.5f, 0}, {}, 0.3f, Evasion::FoeState::Calm}, true}));

TEST(Evasion, AWallBehindMakesItStepAside) {
    // A winding-up enemy to the right, a wall right behind the body: backing off straight is no
    // way out, so it goes up or down, and it does not walk into the wall.
    Evasion e;
    e.Begin(OpenField());
    e.AddFoe({{2.5f, 0}, {}, 0.3f, Evasion::FoeState::WindingUp});
    for (int k = 0; k < Evasion::kWays; ++k)
        if (Evasion::Way(k).x < -0.1f) e.SetFreeDistance(k, 0.05f);
    auto c = e.Choose({}, {});
    ASSERT_TRUE(c.threatened);
    EXPECT_GE(c.steer.x, -0.1f);
    EXPECT_GT(std::fabs(c.steer.y), 0.7f);
}

TEST(Evasion, MarkedFiringKeepsTheDistanceOfAShooter) {
    Evasion e;
    e.Begin(OpenField());
    e.AddFoe({{3, 0}, {}, 0.3f, Evasion::FoeState::Calm});
    EXPECT_FALSE(e.Choose({}, {}).threatened) << "calm and still at 3: no reason to move";
    e.MarkFiring(0);
    EXPECT_EQ(e.foes()[0].state, Evasion::FoeState::Firing);
    EXPECT_TRUE(e.Choose({}, {}).threatened);
    e.MarkFiring(5);  // no such foe: nothing happens
    EXPECT_EQ(e.foes().size(), 1u);
}

/// Walls and floor given up front, counting how often each way is asked for.
struct FixedSurroundings final : Evasion::Surroundings {
    std::array<float, Evasion::kWays> free{}, room{};
    float here = 1;
    std::array<int, Evasion::kWays> asked{};
    float FreeDistance(int k) override {
        ++asked[size_t(k)];
        return free[size_t(k)];
    }
    float Room(int k, float) override { return room[size_t(k)]; }
    float RoomHere() override { return here; }
    int Asked() const {
        int n = 0;
        for (int a : asked) n += a;
        return n;
    }
};

TEST(EvasionMeasured, ASafeFightsWayAsksForItsOwnWayOnly) {
    FixedSurroundings around;
    around.free.fill(5.f);
    Evasion e;
    e.Begin(OpenField());
    e.MeasureWith(around);
    e.AddFoe({{-3.f, 0}, {}, 0.3f, Evasion::FoeState::WindingUp});  // behind: something to fear
    ASSERT_TRUE(e.AnythingToFear());
    auto c = e.Choose({1, 0}, {});
    EXPECT_FALSE(c.threatened);
    EXPECT_EQ(around.asked[0], 1) << "the way of the fight's wish";
    EXPECT_EQ(around.Asked(), 1);
    e.Choose({1, 0}, {});
    EXPECT_EQ(around.Asked(), 1) << "asked once a frame, then remembered";
}

TEST(EvasionMeasured, EachFrameMeasuresAfresh) {
    // A shot from the right; a wall above the body in one frame, below it in the next: the dodge
    // follows the walls of its own frame, not those remembered from the last (where down, the
    // way it went the frame before, was open).
    FixedSurroundings wallAbove, wallBelow;
    for (int k = 0; k < Evasion::kWays; ++k) {
        float y = Evasion::Way(k).y;
        wallAbove.free[size_t(k)] = y > 0.1f ? 0.05f : 5.f;
        wallBelow.free[size_t(k)] = y < -0.1f ? 0.05f : 5.f;
    }
    Evasion e;
    float ys[2];
    FixedSurroundings* frames[2] = {&wallAbove, &wallBelow};
    for (int i = 0; i < 2; ++i) {
        e.Begin(OpenField());
        e.MeasureWith(*frames[i]);
        e.AddShot(Orb({5, 0}, {-6, 0}));
        auto c = e.Choose({}, i == 0 ? Vec2{} : Vec2{0, ys[0]});
        ASSERT_TRUE(c.threatened);
        ys[i] = c.steer.y;
    }
    EXPECT_LT(ys[0], -0.5f) << "down, away from the wall above";
    EXPECT_GT(ys[1], -0.1f) << "not down into the wall below, though it went down the frame before";
}

TEST(EvasionMeasured, ChoosesExactlyAsWithEveryWayMeasured) {
    // Ways left untried must be those that could not have won: the same choice, to the bit, as
    // with every way tried and all walls and rooms known beforehand, over many busy scenes
    // (shots, enemies, walls).
    std::mt19937 random(7);
    std::uniform_real_distribution<float> u(-1.f, 1.f);
    int threatened = 0, dashes = 0, saved = 0;
    for (int scene = 0; scene < 3000; ++scene) {
        Evasion::Body body = OpenField(u(random) > -0.5f);
        body.at = {u(random) * 5, u(random) * 5};
        FixedSurroundings around;
        for (int k = 0; k < Evasion::kWays; ++k) {
            around.free[size_t(k)] = u(random) > 0.6f ? (u(random) + 1) * 0.3f : (u(random) + 1) * 3;
            around.room[size_t(k)] = (u(random) + 1) / 2;
        }
        around.here = (u(random) + 1) / 2;
        Evasion measured, known;
        measured.Begin(body);
        measured.MeasureWith(around);
        known.Begin(body);
        known.tryEveryWay = true;
        for (int k = 0; k < Evasion::kWays; ++k) {
            known.SetFreeDistance(k, around.free[size_t(k)]);
            known.SetRoom(k, around.room[size_t(k)]);
        }
        known.SetRoomHere(around.here);
        for (int i = int((u(random) + 1) * 2.5f); i > 0; --i) {
            Evasion::Shot s = Orb(body.at + Vec2{u(random) * 4, u(random) * 4}, {u(random) * 7, u(random) * 7});
            if (u(random) > 0.6f) s.reach = (u(random) + 1) * 3;
            measured.AddShot(s);
            known.AddShot(s);
        }
        for (int i = int((u(random) + 1) * 1.5f); i > 0; --i) {
            Evasion::Foe f{body.at + Vec2{u(random) * 4, u(random) * 4}, {u(random) * 3, u(random) * 3}, 0.3f,
                           Evasion::FoeState(int((u(random) + 1) * 1.49f))};
            measured.AddFoe(f);
            known.AddFoe(f);
        }
        Vec2 wish = u(random) > 0.6f ? Vec2{} : Vec2{u(random), u(random)};
        Vec2 previous = u(random) > 0.5f ? Vec2{} : Vec2{u(random), u(random)}.Normalized();
        auto a = measured.Choose(wish, previous), b = known.Choose(wish, previous);
        ASSERT_EQ(std::memcmp(&a.steer, &b.steer, sizeof a.steer), 0) << "scene " << scene;
        ASSERT_EQ(std::memcmp(&a.hitIn, &b.hitIn, sizeof a.hitIn), 0) << "scene " << scene;
        ASSERT_EQ(a.dash, b.dash) << "scene " << scene;
        ASSERT_EQ(a.threatened, b.threatened) << "scene " << scene;
        threatened += a.threatened;
        dashes += a.dash;
        if (a.threatened && around.Asked() < Evasion::kWays) ++saved;
    }
    // The scenes asked for what is compared: dodges, dashes, and threatened frames that left ways unmeasured.
    EXPECT_GT(threatened, 1000);
    EXPECT_GT(dashes, 20);
    EXPECT_GT(saved, 200);
}

struct ReachCase {
    const char* what;
    friend void PrintTo(const ReachCase& c, std::ostream* os) { *os << c.what; }
    Vec2 from, velocity;
    bool outOfReach;
};

class ShotOutOfReach : public ::testing::TestWithParam<ReachCase> {};

TEST_P(ShotOutOfReach, OnlyWhenNoWalkOrDashMeetsIt) {
    const ReachCase& c = GetParam();
    Evasion::Body body = OpenField(true);
    Evasion::Shot shot = Orb(c.from, c.velocity);
    EXPECT_EQ(Evasion::OutOfReach(body, shot), c.outOfReach) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShotOutOfReach,
    ::testing::Values(ReachCase{"far and flying away", {9, 0}, {6, 0}, true},
                      ReachCase{"far and passing well wide", {-9, 8}, {6, 0}, true},
                      ReachCase{"far but coming straight on", {9, 0}, {-6, 0}, false},
                      ReachCase{"passing a few units off", {-9, 4}, {6, 0}, false},
                      ReachCase{"near and flying away: a dash or walk can catch up", {2, 0}, {6, 0}, false},
                      ReachCase{"still, within a walk", {5, 0}, {0, 0}, false},
                      ReachCase{"still, beyond any walk", {9.5f, 0}, {0, 0}, true}));

TEST(Evasion, AShotOutOfReachMeetsNoWalkWhateverItsReach) {
    // Every shot said to be out of reach misses every walk the choice could try (each way, cut
    // short anywhere) and every dash's end, with room for a near miss, however far it flies.
    std::mt19937 random(3);
    std::uniform_real_distribution<float> u(-1.f, 1.f);
    const Evasion::Body body = OpenField(true);
    int outOfReach = 0;
    for (int i = 0; i < 4000; ++i) {
        Evasion::Shot s = Orb({u(random) * 10, u(random) * 10}, {u(random) * 12, u(random) * 12});
        if (!Evasion::OutOfReach(body, s)) continue;
        ++outOfReach;
        const float meets = body.radius + s.radius + Evasion::kShotMargin + 0.35f;
        for (float reach : {1e9f, 2.f}) {
            s.reach = reach;
            for (int k = 0; k < Evasion::kWays; ++k)
                for (float walkFor : {0.f, 0.3f, Evasion::kHorizon}) {
                    Vec2 way = Evasion::Way(k);
                    ASSERT_GT(Evasion::TimeToHit(s, body.at, way * body.speed, walkFor, meets, Evasion::kHorizon),
                              Evasion::kHorizon);
                    ASSERT_GT(Evasion::TimeToHit(s, body.at + way * body.dashDistance, {}, 0, meets, Evasion::kHorizon),
                              Evasion::kHorizon);
                }
        }
    }
    EXPECT_GT(outOfReach, 500) << "enough shots far from the body were tried";
}

TEST(Evasion, AHitAndANearMissAskedTogetherAreTheBitsOfEachAskedAlone) {
    // The time to a hit and, when there is none, to a near miss, worked out together, must be
    // the very floats of two questions apart: over shots near and far, slow and still, cut short
    // by walls (a reach of 0, of a little, none), walks of every length, standing and pacing with
    // the shot. Most of them miss, many come near, some hit.
    std::mt19937 random(11);
    std::uniform_real_distribution<float> u(-1.f, 1.f);
    auto bits = [](float f) {
        uint32_t b;
        std::memcpy(&b, &f, sizeof b);
        return b;
    };
    int hits = 0, nearMisses = 0;
    for (int i = 0; i < 60000; ++i) {
        Evasion::Shot s = Orb({u(random) * 6, u(random) * 6}, {u(random) * 10, u(random) * 10});
        const float reaches[] = {1e9f, 0.f, 3.f * std::fabs(u(random)), -1.f};
        s.reach = reaches[i % 4];
        if (i % 97 == 0) s.velocity = {};
        const Vec2 from{u(random) * 2, u(random) * 2};
        Vec2 velocity = Vec2{u(random), u(random)} * 5.f;
        if (i % 89 == 0) velocity = s.velocity;  // pacing with it: no closing speed
        const float walkFor = i % 5 == 0 ? 0.f : 2.f * std::fabs(u(random));
        const float meets = 0.3f + s.radius + Evasion::kShotMargin, nearOf = meets + 0.35f;
        float near = -7.f;
        const float hit = Evasion::TimeToHit(s, from, velocity, walkFor, meets, nearOf, Evasion::kHorizon, near);
        const float alone = Evasion::TimeToHit(s, from, velocity, walkFor, meets, Evasion::kHorizon);
        ASSERT_EQ(bits(hit), bits(alone)) << i;
        if (hit < kNever) {
            ++hits;
            EXPECT_EQ(near, -7.f) << "no near miss asked once it hits";
            continue;
        }
        const float nearAlone = Evasion::TimeToHit(s, from, velocity, walkFor, nearOf, Evasion::kHorizon);
        ASSERT_EQ(bits(near), bits(nearAlone)) << i;
        if (near < kNever) ++nearMisses;
    }
    EXPECT_GT(hits, 600);
    EXPECT_GT(nearMisses, 500);
}

TEST(Evasion, FreeDistanceOfADirectionIsThatOfTheNearestWay) {
    Evasion e;
    e.Begin(OpenField());
    for (int k = 0; k < Evasion::kWays; ++k) e.SetFreeDistance(k, float(k));
    EXPECT_FLOAT_EQ(e.FreeDistance({1, 0}), 0.f);
    EXPECT_FLOAT_EQ(e.FreeDistance({0, 1}), 4.f);
    EXPECT_FLOAT_EQ(e.FreeDistance({-1, 0}), 8.f);
    EXPECT_FLOAT_EQ(e.FreeDistance({0, -1}), 12.f);
    EXPECT_FLOAT_EQ(e.FreeDistance(Vec2{1, -0.01f}.Normalized()), 0.f) << "just below +x wraps to way 0";
    EXPECT_FLOAT_EQ(e.FreeDistance({}), 0.f);
}

}  // namespace
}  // namespace ff::app
