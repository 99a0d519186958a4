// The pilot in small fights, through the player's own input: a shot heading at the player that
// hits a player standing still is dodged by stepping off its line, or with a dash when it is too
// close to walk away from; an enemy that winds up (warning flash or wind-up animation) is kept at
// a distance, a calm one is not fled; an enemy that chases is kited round the yard.
#include "PilotScene.h"

namespace ff::test {
namespace {

struct ShotCase {
    const char* what;
    Vec2 from;       // where the orb starts, from the player's body
    Vec2 direction;  // its flight (towards the body)
    bool mustDash;   // too close to walk out of its way
    friend void PrintTo(const ShotCase& c, std::ostream* os) { *os << c.what; }
};

class PilotDodges : public ::testing::TestWithParam<ShotCase> {};

/// Fires the case's orb and plays 1.5 s; the player's health lost, and whether it dashed and how
/// far it ended from the shot's line.
struct Flight {
    int lost = 0;
    bool dashed = false;
    float offLine = 0;
};

Flight Fly(const ShotCase& c, bool withPilot) {
    PilotScene t(withPilot);
    Entity* shooter = t.Enemy(t.Body() + c.from * 1.5f);
    Vec2 start = t.Body();
    int before = t.PlayerHealth();
    t.Orb(shooter, start + c.from, c.direction);
    Flight f;
    for (int i = 0; i < 90; ++i) {
        t.Step();
        f.dashed = f.dashed || t.Dash()->IsDashing();
    }
    f.lost = before - t.PlayerHealth();
    Vec2 d = t.Body() - start, line = c.direction.Normalized();
    f.offLine = std::fabs(d.x * line.y - d.y * line.x);
    return f;
}

TEST_P(PilotDodges, AShotThatHitsAStandingPlayer) {
    const ShotCase& c = GetParam();
    Flight standing = Fly(c, false);
    ASSERT_GT(standing.lost, 0) << c.what << ": the shot is on target for a player who does nothing";
    Flight piloted = Fly(c, true);
    EXPECT_EQ(piloted.lost, 0) << c.what;
    if (c.mustDash) {
        EXPECT_TRUE(piloted.dashed) << c.what;
    } else {
        EXPECT_FALSE(piloted.dashed) << c.what << ": a step aside was enough";
        EXPECT_GT(piloted.offLine, 0.4f) << c.what << ": off the shot's line";
    }
}

INSTANTIATE_TEST_SUITE_P(Shots, PilotDodges,
                         ::testing::Values(ShotCase{"from the right", {4.5f, 0}, {-1, 0}, false},
                                           ShotCase{"from above", {0, 4}, {0, -1}, false},
                                           ShotCase{"from below left", {-3, -3}, {1, 1}, false},
                                           ShotCase{"point blank", {0.75f, 0}, {-1, 0}, true}));

TEST(PilotDodges, ABurstOfThreeFannedShots) {
    PilotScene t;
    Vec2 start = t.Body();
    Entity* shooter = t.Enemy(start + Vec2{6, 0});
    int before = t.PlayerHealth();
    for (float angle : {-12.f, 0.f, 12.f}) t.Orb(shooter, start + Vec2{4.5f, 0}, Vec2{-1, 0}.Rotated(angle));
    for (int i = 0; i < 90; ++i) t.Step();
    EXPECT_EQ(t.PlayerHealth(), before);
}

enum class Signal { WarningFlash, WindUpAnimation, None };

struct WindUpCase {
    const char* what;
    Signal signal;
    friend void PrintTo(const WindUpCase& c, std::ostream* os) { *os << c.what; }
};

class PilotKeepsAway : public ::testing::TestWithParam<WindUpCase> {};

TEST_P(PilotKeepsAway, FromAnEnemyThatWindsUp) {
    const WindUpCase& c = GetParam();
    PilotScene t;
    Entity* enemy = t.Enemy(t.Body() + Vec2{2.5f, 0.5f});
    MyWeaponWarning* warning = t.ArmWithWarning(enemy);
    ASSERT_NE(warning, nullptr);
    Animator* body = t.AnimateWindUp(enemy);
    t.Step();
    Vec2 start = t.Body();
    if (c.signal == Signal::WarningFlash) warning->ShowWarning(2.f);
    if (c.signal == Signal::WindUpAnimation) body->SetBool("WindUp", true);
    for (int i = 0; i < 60; ++i) t.Step();
    float gap = Vec2::Distance(t.Body(), enemy->position());
    if (c.signal == Signal::None) {
        EXPECT_LT(Vec2::Distance(t.Body(), start), 0.3f) << c.what << ": a calm enemy is no reason to run";
    } else {
        // It backed off to about the distance it keeps from a shooter, from well inside it.
        static_assert(app::Evasion::kFiringDistance > 3.f);
        EXPECT_GE(gap, app::Evasion::kFiringDistance - 0.25f) << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(Signals, PilotKeepsAway,
                         ::testing::Values(WindUpCase{"the weapon flashes its warning", Signal::WarningFlash},
                                           WindUpCase{"the body plays its wind-up", Signal::WindUpAnimation},
                                           WindUpCase{"no sign of a shot", Signal::None}));

TEST(PilotKeepsAway, NotOnceAWallStandsBetweenThem) {
    // What it saw a frame ago is not what it sees now: a wall put up between it and an enemy
    // winding up ends the keeping away on the next frame, and taken down again brings it back.
    PilotScene t;
    Entity* enemy = t.Enemy(t.Body() + Vec2{2.5f, 0});
    MyWeaponWarning* warning = t.ArmWithWarning(enemy);
    ASSERT_NE(warning, nullptr);
    warning->ShowWarning(5.f);
    t.Step();
    EXPECT_TRUE(t.pilot->lastChoice().threatened) << "in sight and winding up";
    Entity* wall = t.Wall((t.Body() + enemy->position()) * 0.5f, {0.4f, 6.f});
    t.Step();
    EXPECT_FALSE(t.pilot->lastChoice().threatened) << "behind the wall it can only touch";
    wall->SetActive(false);
    t.Step();
    EXPECT_TRUE(t.pilot->lastChoice().threatened) << "in sight again";
}

TEST(PilotKeepsAway, KitesAnEnemyThatChasesItRoundTheYard) {
    PilotScene t;
    Entity* chaser = t.Enemy(t.Body() + Vec2{3, 0});
    const float speed = 3.f;
    float closest = 1e9f;
    // Four seconds of a chase at three units a second: it would catch a player standing still
    // within a second, and backs it into a wall within three.
    for (int i = 0; i < 240; ++i) {
        Vec2 to = t.Body() - chaser->position();
        float step = speed / 60.f;
        chaser->SetPosition(chaser->position() + (to.Length() > step ? to.Normalized() * step : to));
        t.Step();
        closest = std::min(closest, Vec2::Distance(t.Body(), chaser->position()));
    }
    EXPECT_GT(closest, 1.f);
}

TEST(PilotKeepsAway, SlipsAwayWhenPinnedAgainstAWall) {
    // Pressed against the yard's right wall by an enemy that keeps pushing into it: every way
    // looks shut from where the body is, yet along the wall and away from the enemy is open.
    PilotScene t;
    t.player->SetPosition({5.5f, 0.f});
    t.Step();
    Entity* chaser = t.Enemy(t.Body() + Vec2{-0.6f, 0});
    for (int i = 0; i < 30; ++i) {  // half a second of being pinned: the enemy presses on
        chaser->SetPosition(chaser->position() + (t.Body() - chaser->position()).Normalized() * 0.05f);
        t.Step();
    }
    float gap = 0;
    for (int i = 0; i < 150; ++i) {
        Vec2 to = t.Body() - chaser->position();
        chaser->SetPosition(chaser->position() + (to.Length() > 0.05f ? to.Normalized() * 0.05f : to));
        t.Step();
        gap = Vec2::Distance(t.Body(), chaser->position());
    }
    EXPECT_GT(gap, 1.5f) << "it got out and kept away";
}

}  // namespace
}  // namespace ff::test
