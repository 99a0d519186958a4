// The dash and its cooldown: a dash covers its distance in its duration along the input (or the
// last way walked), walls stop it, DashStop ends it at once, and the cooldown spaces dashes.
#include <gtest/gtest.h>

#include "CharacterFixture.h"
#include "platform/character/Cooldown.h"

namespace ff::test {
namespace {

TEST(Cooldown, ConsumesRestsAndRefillsBeforeItIsReadyAgain) {
    // One cycle with these values is 0.2 seconds of consuming, 0.1 of pause and 0.4 of refill.
    Cooldown c;
    c.consumptionDuration = 0.2f;
    c.pauseOnEmptyDuration = 0.1f;
    c.refillDuration = 0.4f;
    c.Initialization();
    EXPECT_TRUE(c.Ready());
    EXPECT_FLOAT_EQ(c.CurrentDurationLeft(), 0.2f);
    ASSERT_TRUE(c.Start());
    EXPECT_FALSE(c.Start()) << "a second start while consuming is refused";
    c.Update(0.1f);
    EXPECT_NEAR(c.CurrentDurationLeft(), 0.1f, 1e-6f);
    // Consumption has now had 0.25 seconds, 0.05 more than it needs. None of that surplus reaches
    // the refill, or the half-way reading below would be above 0.1.
    c.Update(0.15f);
    EXPECT_EQ(c.state(), Cooldown::States::PauseOnEmpty);
    EXPECT_FLOAT_EQ(c.CurrentDurationLeft(), 0.f);
    c.Update(0.1f);
    EXPECT_EQ(c.state(), Cooldown::States::Refilling);
    c.Update(0.2f);  // half the refill
    // The refill gives the duration back in proportion: 0.2 of 0.4 seconds is half, so half of 0.2
    // is left to use.
    EXPECT_NEAR(c.CurrentDurationLeft(), 0.1f, 1e-6f);
    EXPECT_FALSE(c.Ready());
    c.Update(0.25f);
    EXPECT_TRUE(c.Ready());
    EXPECT_FLOAT_EQ(c.CurrentDurationLeft(), 0.2f);
}

TEST(Cooldown, StopEndsTheConsumptionOnlyWhenAllowedAndUnlimitedNeverBlocks) {
    Cooldown c;
    c.refillDuration = 0.f;
    c.Initialization();
    c.Start();
    c.Stop();
    EXPECT_EQ(c.state(), Cooldown::States::PauseOnEmpty);
    // Stop leads into the pause, not straight to ready, so the cycle still has the pause and the
    // refill to leave, even at zero length.
    c.Update(0.01f);
    c.Update(0.01f);
    EXPECT_TRUE(c.Ready()) << "no pause and no refill time: ready on the next updates";

    // Changed only once the cooldown is ready again; otherwise Start would be refused and Stop
    // would have nothing to act on.
    c.canInterruptConsumption = false;
    c.Start();
    c.Stop();
    EXPECT_EQ(c.state(), Cooldown::States::Consuming);

    Cooldown u;
    u.unlimited = true;
    u.Initialization();
    EXPECT_TRUE(u.Start());
    EXPECT_TRUE(u.Ready());
}

class Dashing : public ::testing::Test {
protected:
    // A dash of 3 units in 0.2 seconds runs at 15 units a second, three times the walking speed,
    // so the two are easy to tell apart. Consumption lasts as long as the dash, and the refill
    // adds a full second.
    void SetUp() override {
        manager = t.AddInputManager();
        hero = t.AddCharacter("Hero", {0, 0});
        dash = hero->GetComponent<CharacterDash2D>();
        dash->dashDistance = 3.f;
        dash->dashDuration = 0.2f;
        dash->cooldown.consumptionDuration = 0.2f;
        dash->cooldown.refillDuration = 1.f;
        t.Step();
    }
    CharacterScene t;
    InputManager* manager = nullptr;
    Entity* hero = nullptr;
    CharacterDash2D* dash = nullptr;
};

TEST_F(Dashing, TheDashButtonRushesTheDistanceAlongTheInputThenWalkingResumes) {
    t.Key(SDL_SCANCODE_W, true);
    t.Step(2);
    float y0 = hero->position().y;
    t.Key(SDL_SCANCODE_SPACE, true);
    t.Step();
    ASSERT_TRUE(dash->dashing());
    EXPECT_EQ(hero->GetComponent<Character>()->movementState(), CharacterMovementStates::Dashing);
    t.StepSeconds(0.3f);
    EXPECT_FALSE(dash->dashing());
    // 3 units of dash on top of the walk before and after it (5 units a second).
    float walked = hero->position().y - y0;
    EXPECT_GT(walked, 3.f);
    // The time measured is one step plus 0.3 seconds, so 0.35 seconds of walking at 5 units a
    // second is a generous upper limit: 4.75 units in all.
    EXPECT_LT(walked, 3.f + 0.35f * 5.f);
    EXPECT_NEAR(hero->GetComponent<Rigidbody2D>()->velocity().y, 5.f, 1e-4f) << "walking again";
}

TEST_F(Dashing, WithoutInputTheDashGoesTheWayTheCharacterLastWalked) {
    t.Key(SDL_SCANCODE_A, true);
    t.Step(3);
    t.Key(SDL_SCANCODE_A, false);
    // The hero comes to rest first, so the distance measured is the dash alone and its direction
    // has to come from memory, not from input.
    t.Step(3);
    float x0 = hero->position().x;
    dash->DashStart();
    t.StepSeconds(0.3f);
    EXPECT_NEAR(hero->position().x - x0, -3.f, 0.05f);
    EXPECT_NEAR(dash->dashDirection().x, -1.f, 1e-5f);
}

TEST_F(Dashing, DashStopEndsItAtOnceAndAWallEndsTheRun) {
    dash->DashStart();
    t.Step(3);
    ASSERT_TRUE(dash->dashing());
    dash->DashStop();
    EXPECT_FALSE(dash->dashing());
    EXPECT_EQ(hero->GetComponent<Rigidbody2D>()->velocity(), Vec2{});
    float x = hero->position().x;
    t.Step(10);
    EXPECT_FLOAT_EQ(hero->position().x, x);
    dash->DashStop();  // nothing to stop: harmless
    EXPECT_FALSE(dash->dashing());

    // Long enough for the 1 second refill. Without the wait the next DashStart would be refused,
    // and the wall check would pass with no dash made.
    t.StepSeconds(1.5f);
    t.Wall({x + 1.5f, 0}, {1, 10});  // face 1 unit ahead
    dash->DashStart();
    t.StepSeconds(0.3f);
    // The centre has to stop one radius short of the face, at x + 0.7, with 0.01 of tolerance; a
    // free dash would reach x + 3.
    EXPECT_LE(hero->position().x, x + 1.f - CharacterScene::kRadius + 0.01f);
}

TEST_F(Dashing, TheCooldownRefusesASecondDashUntilItRefilled) {
    dash->DashStart();
    // After 0.3 seconds the 0.2 second dash is over but the refill has barely begun; another full
    // second completes it.
    t.StepSeconds(0.3f);
    ASSERT_FALSE(dash->dashing());
    dash->DashStart();
    EXPECT_FALSE(dash->dashing()) << "still refilling";
    t.StepSeconds(1.0f);
    dash->DashStart();
    EXPECT_TRUE(dash->dashing());
}

TEST_F(Dashing, AFrozenCharacterNeitherStartsNorKeepsADash) {
    auto* character = hero->GetComponent<Character>();
    character->Freeze();
    dash->DashStart();
    EXPECT_FALSE(dash->dashing());
    character->UnFreeze();
    // This dash starts right after the refused one, so an attempt while frozen must not spend the
    // cooldown.
    dash->DashStart();
    ASSERT_TRUE(dash->dashing());
    character->Freeze();
    t.Step(2);
    EXPECT_FALSE(dash->dashing());
}

}  // namespace
}  // namespace ff::test
