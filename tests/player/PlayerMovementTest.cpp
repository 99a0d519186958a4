// The player's speed is the base speed plus 0.4 per level of the lightness talent, from the
// keyboard and from the on-screen joystick alike; while the game is paused the joystick moves
// nothing.
#include <gtest/gtest.h>

#include "PlayerFixture.h"

namespace ff::test {
namespace {

// One row per input route and talent level: the test pins the talent to `lightness`, drives the
// hero by stick or keyboard, and expects `speed` from both the getter and the physics body. With
// level 2 the row holds 5 + 2 * 0.4 = 5.8.
struct SpeedCase {
    const char* name;
    int lightness;
    bool joystick;
    float speed;
};

class PlayerSpeed : public PlayerFixture, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(PlayerSpeed, MovesAtBasePlusTheLightnessTalent) {
    const SpeedCase& k = GetParam();
    // Pins the talent's value directly, so no talent table or save file takes part in this test.
    MyCharacterSkillData::Set轻盈(k.lightness);
    t.AddInputManager<MyInputManager>();
    Entity* hero = t.AddCharacter<MyCharacterMovement, MyCharacterDash2D>("Hero", {0, 0});
    t.Step();
    auto* move = hero->GetComponent<MyCharacterMovement>();
    EXPECT_FLOAT_EQ(move->MovementSpeed(), k.speed);
    // Both routes push straight up, so the whole speed shows in the y component and one
    // expectation serves both.
    if (k.joystick)
        Stick({0, 1});
    else
        t.Key(SDL_SCANCODE_W, true);
    t.Step(3);
    EXPECT_NEAR(hero->GetComponent<Rigidbody2D>()->velocity().y, k.speed, 1e-4f);
    float y0 = hero->position().y;
    // Sixty steps count as one second, so the distance covered equals the speed. At 5.8 a single
    // step is about 0.1 long, and the tolerance allows a little more than one step of difference.
    t.Step(60);
    EXPECT_NEAR(hero->position().y - y0, k.speed, 0.13f);
}

INSTANTIATE_TEST_SUITE_P(Talents, PlayerSpeed,
                         ::testing::Values(SpeedCase{"KeyboardBase", 0, false, 5.f},
                                           SpeedCase{"KeyboardLightness2", 2, false, 5.8f},
                                           SpeedCase{"JoystickBase", 0, true, 5.f},
                                           SpeedCase{"JoystickLightness2", 2, true, 5.8f}),
                         [](const auto& info) { return std::string(info.param.name); });

class PlayerMovement : public PlayerFixture {};

TEST_F(PlayerMovement, WritingTheSpeedStoresTheBaseAndTheTalentIsReadAfresh) {
    Entity* hero = t.AddCharacter<MyCharacterMovement, MyCharacterDash2D>("Hero", {0, 0});
    t.Step();
    auto* move = hero->GetComponent<MyCharacterMovement>();
    move->SetMovementSpeed(4.f);
    EXPECT_FLOAT_EQ(move->MovementSpeed(), 4.f);
    // The sum is worked out on each read: 4 + 5 * 0.4 = 6, while baseSpeed() still gives the
    // stored 4.
    MyCharacterSkillData::Set轻盈(5);  // a talent bought mid-run counts at once
    EXPECT_FLOAT_EQ(move->MovementSpeed(), 6.f);
    EXPECT_FLOAT_EQ(move->baseSpeed(), 4.f);
}

TEST_F(PlayerMovement, WhilePausedTheJoystickCannotMoveThePlayer) {
    auto* manager = t.AddInputManager<MyInputManager>();
    Entity* hero = t.AddCharacter<MyCharacterMovement, MyCharacterDash2D>("Hero", {0, 0});
    t.Step();
    t.time().timeScale = 0.f;  // a message box is open
    Stick({1, 0});
    t.Step(30);
    EXPECT_EQ(manager->PrimaryMovement(), Vec2{});
    EXPECT_EQ(hero->position(), Vec2{});
    // The release and one more step come before time runs again, so the stick is already at rest
    // when the game resumes.
    ReleaseStick();  // the finger left the stick while the box was open
    t.Step();
    t.time().timeScale = 1.f;
    t.Step(30);
    EXPECT_EQ(hero->position(), Vec2{}) << "nothing pushed while paused carries into the game";

    Stick({1, 0});
    t.Step(30);
    // Half a second at the base speed of 5 covers 2.5, so the bound of 2 leaves room for getting
    // under way.
    EXPECT_GT(hero->position().x, 2.f);
}

TEST_F(PlayerMovement, BothJoysticksReachTheInputManager) {
    auto* manager = t.AddInputManager<MyInputManager>();
    t.Step();
    // Raised from the frame-start hook, so the event arrives inside the frame that the next Step
    // runs.
    t.frameStart().hook = [this] { t.engine().events().Raise(FixedJoystickEvent{{0, -1}}); };
    t.Step();
    EXPECT_EQ(manager->PrimaryMovement(), (Vec2{0, -1}));
    // The other joystick's push must replace the earlier downward one, not add to it.
    Stick({-1, 0});
    t.Step();
    EXPECT_EQ(manager->PrimaryMovement(), (Vec2{-1, 0}));
}

}  // namespace
}  // namespace ff::test
