// When the pilot presses its skills: the armour's by the armour worn and the danger it sees, the
// fire wall with an enemy in its reach, the cannon with the aim marker on an enemy.
#include <gtest/gtest.h>

#include "app/AutopilotSkills.h"

namespace ff::app {
namespace {

using Seen = AutopilotSkills::Seen;

/// A fight with one enemy 4 units off, nothing ready, full health, no shot coming.
Seen Fight() {
    // Only the enemy count and the distance are set here. Everything else the fight is said to
    // have rests on the default values of Seen, so a changed default shifts every case built on
    // it.
    Seen s;
    s.foes = 1;
    s.nearest = 4.f;
    return s;
}

// One row of the table: what the pilot sees, then which of the three presses it must answer with.
// The name becomes part of the test's name, so it has to be unique and made of letters, digits and
// underscores.
struct SkillCase {
    const char* name;
    Seen seen;
    bool armour, fireWall, cannon;
};

// Takes the fight by value and changes that copy, so a row states just what differs from Fight()
// and no row affects another. The change is a plain function pointer, which means the lambdas
// passed in cannot capture anything.
Seen With(Seen s, void (*change)(Seen&)) {
    change(s);
    return s;
}

class SkillChoice : public ::testing::TestWithParam<SkillCase> {};

// The three presses are compared one by one, because a single decision may ask for several at
// once, as the last but one row does.
TEST_P(SkillChoice, PressesWhatTheFightAsksFor) {
    const SkillCase& c = GetParam();
    AutopilotSkills::Use use = AutopilotSkills::Decide(c.seen);
    EXPECT_EQ(use.armour, c.armour);
    EXPECT_EQ(use.fireWall, c.fireWall);
    EXPECT_EQ(use.cannon, c.cannon);
    // A reason is demanded only when the armour is pressed; the other two presses are not asked
    // for one.
    if (use.armour) {
        EXPECT_STRNE(use.why, "");
    }
}

// Rows come in near pairs that differ in one thing, so each shows what tips the decision. The
// shield goes up for a shot 0.3 s away but not for one 1 s away, and not at 0.3 s if a dash is
// ready; against a boss it goes up at 0.7 s even with the dash ready. The necklace needs a boss or
// a crowd: three enemies are enough, two are not. The fire wall is pressed at 2.5 units and not at
// 3.5. The exact limits in between are not pinned here. With no enemies, nothing is pressed
// although all else invites it.
const SkillCase kCases[] = {
    {"calm_fight_nothing", Fight(), false, false, false},
    {"shield_shot_lands_no_dash", With(Fight(), [](Seen& s) { s.armour = "Shield01"; s.armourReady = true; s.hitIn = 0.3f; }), true, false, false},
    {"shield_shot_lands_dash_ready_dashes_instead",
     With(Fight(), [](Seen& s) { s.armour = "Shield01"; s.armourReady = true; s.hitIn = 0.3f; s.dashReady = true; }), false, false, false},
    {"shield_shot_far_off", With(Fight(), [](Seen& s) { s.armour = "Shield01"; s.armourReady = true; s.hitIn = 1.f; }), false, false, false},
    {"shield_low_enemy_near",
     With(Fight(), [](Seen& s) { s.armour = "Shield01"; s.armourReady = true; s.health = 0.3f; s.nearest = 2.f; s.dashReady = true; }), true, false, false},
    {"shield_cooling", With(Fight(), [](Seen& s) { s.armour = "Shield01"; s.armourReady = false; s.hitIn = 0.2f; s.health = 0.2f; }), false, false, false},
    {"shield_already_up",
     With(Fight(), [](Seen& s) { s.armour = "Shield01"; s.armourReady = true; s.skillRunning = true; s.hitIn = 0.2f; }), false, false, false},
    {"shield_boss_shot_coming", With(Fight(), [](Seen& s) { s.armour = "Shield01"; s.armourReady = true; s.boss = true; s.hitIn = 0.7f; s.dashReady = true; }), true, false, false},
    {"necklace_boss", With(Fight(), [](Seen& s) { s.armour = "TimeNecklace"; s.armourReady = true; s.boss = true; }), true, false, false},
    {"necklace_crowd", With(Fight(), [](Seen& s) { s.armour = "TimeNecklace"; s.armourReady = true; s.foes = 3; }), true, false, false},
    {"necklace_two_enemies", With(Fight(), [](Seen& s) { s.armour = "TimeNecklace"; s.armourReady = true; s.foes = 2; }), false, false, false},
    {"necklace_running", With(Fight(), [](Seen& s) { s.armour = "TimeNecklace"; s.armourReady = true; s.foes = 5; s.skillRunning = true; }), false, false, false},
    {"boots_escape_without_dash", With(Fight(), [](Seen& s) { s.armour = "Shoe01"; s.armourReady = true; s.hitIn = 0.2f; }), true, false, false},
    {"boots_not_while_dashing", With(Fight(), [](Seen& s) { s.armour = "Shoe01"; s.armourReady = true; s.hitIn = 0.2f; s.dashing = true; }), false, false, false},
    {"boots_no_shot", With(Fight(), [](Seen& s) { s.armour = "Shoe01"; s.armourReady = true; s.foes = 6; s.boss = true; }), false, false, false},
    {"no_enemies_nothing",
     With(Fight(), [](Seen& s) { s.foes = 0; s.armour = "Shield01"; s.armourReady = true; s.hitIn = 0.1f; s.health = 0.1f; s.fireWallReady = true; s.cannonReady = true; s.aimed = true; s.nearest = 1.f; }),
     false, false, false},
    {"fire_wall_enemy_in_reach", With(Fight(), [](Seen& s) { s.fireWallReady = true; s.nearest = 2.5f; }), false, true, false},
    {"fire_wall_enemy_too_far", With(Fight(), [](Seen& s) { s.fireWallReady = true; s.nearest = 3.5f; }), false, false, false},
    {"fire_wall_dial_not_full", With(Fight(), [](Seen& s) { s.nearest = 1.f; }), false, false, false},
    {"cannon_aimed", With(Fight(), [](Seen& s) { s.cannonReady = true; s.aimed = true; }), false, false, true},
    {"cannon_not_aimed", With(Fight(), [](Seen& s) { s.cannonReady = true; }), false, false, false},
    {"everything_at_once",
     With(Fight(), [](Seen& s) { s.armour = "TimeNecklace"; s.armourReady = true; s.boss = true; s.fireWallReady = true; s.nearest = 1.f; s.cannonReady = true; s.aimed = true; }),
     true, true, true},
    {"unknown_armour", With(Fight(), [](Seen& s) { s.armour = "Hat"; s.armourReady = true; s.boss = true; s.hitIn = 0.1f; s.health = 0.1f; }), false, false, false},
};

// The generator names each test after its row, so a failure reads as the situation and not as a
// number.
INSTANTIATE_TEST_SUITE_P(Cases, SkillChoice, ::testing::ValuesIn(kCases), [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ff::app
