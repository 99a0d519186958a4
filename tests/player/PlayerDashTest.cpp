// The player's dash: invulnerable from its start until 0.5 s after it ends, StopDash ends a dash
// at once (the world stops it on every room change), a stop outside a dash leaves the health
// alone, and the dash dial follows the cooldown.
#include <gtest/gtest.h>

#include "PlayerFixture.h"
#include "platform/ui/Image.h"

namespace ff::test {
namespace {

class PlayerDash : public PlayerFixture {
protected:
    void SetUp() override {
        gui = t.scene().CreateEntity("GUIManager")->AddComponent<MyGUIManager>();
        dial = t.scene().CreateEntity("DashDial")->AddComponent<Image>();
        gui->barB = dial;
        manager = t.AddInputManager<MyInputManager>();
        hero = t.AddCharacter<MyCharacterMovement, MyCharacterDash2D>("Hero", {0, 0});
        dash = hero->GetComponent<MyCharacterDash2D>();
        dash->dashDuration = 0.2f;
        dash->cooldown.consumptionDuration = 0.2f;
        dash->cooldown.refillDuration = 0.8f;
        health = hero->GetComponent<Health>();
        t.Step();
    }
    MyGUIManager* gui = nullptr;
    Image* dial = nullptr;
    MyInputManager* manager = nullptr;
    Entity* hero = nullptr;
    MyCharacterDash2D* dash = nullptr;
    Health* health = nullptr;
};

TEST_F(PlayerDash, InvulnerableFromTheStartUntilHalfASecondAfterTheEnd) {
    dash->StartDash();
    ASSERT_TRUE(dash->IsDashing());
    EXPECT_TRUE(health->invulnerable);
    health->Damage(5, nullptr, 0.f, 0.f);
    EXPECT_EQ(health->currentHealth, health->initialHealth);
    t.StepSeconds(0.25f);
    ASSERT_FALSE(dash->IsDashing());
    EXPECT_TRUE(health->invulnerable);
    t.StepSeconds(0.4f);  // 0.45 s or less after the end
    EXPECT_TRUE(health->invulnerable);
    t.StepSeconds(0.15f);
    EXPECT_FALSE(health->invulnerable);
    health->Damage(5, nullptr, 0.f, 0.f);
    EXPECT_EQ(health->currentHealth, health->initialHealth - 5);
}

TEST_F(PlayerDash, StopDashEndsADashAtOnceAndTheGraceStillFollows) {
    dash->StartDash();
    t.Step(2);
    Vec2 at = hero->position();
    dash->StopDash();
    EXPECT_FALSE(dash->IsDashing());
    t.Step(5);
    EXPECT_EQ(hero->position(), at);
    EXPECT_TRUE(health->invulnerable);
    t.StepSeconds(0.55f);
    EXPECT_FALSE(health->invulnerable);
}

TEST_F(PlayerDash, AStopOutsideADashLeavesTheHealthAlone) {
    health->invulnerable = true;  // protected by something else, e.g. a hit's invincibility
    dash->StopDash();
    t.StepSeconds(1.f);
    EXPECT_TRUE(health->invulnerable);
}

TEST_F(PlayerDash, ADashInsideTheGraceOfTheLastKeepsItsProtectionToTheEnd) {
    dash->cooldown.unlimited = true;
    dash->StartDash();
    t.StepSeconds(0.25f);  // the first dash is over, its grace runs
    dash->dashDuration = 0.6f;
    dash->StartDash();
    ASSERT_TRUE(dash->IsDashing());
    t.StepSeconds(0.5f);  // past the end of the first dash's grace, inside the second dash
    EXPECT_TRUE(dash->IsDashing());
    EXPECT_TRUE(health->invulnerable);
}

TEST_F(PlayerDash, TheDashButtonDashesAndTheDialShowsTheCooldown) {
    EXPECT_FLOAT_EQ(dial->fillAmount, 1.f);
    t.Key(SDL_SCANCODE_SPACE, true);
    t.Step();
    t.Key(SDL_SCANCODE_SPACE, false);
    EXPECT_TRUE(dash->IsDashing());
    t.StepSeconds(0.1f);
    EXPECT_LT(dial->fillAmount, 0.75f) << "drains while the dash lasts";
    t.StepSeconds(0.15f);
    EXPECT_LT(dial->fillAmount, 0.15f) << "empty once it is over";
    t.StepSeconds(0.4f);
    EXPECT_GT(dial->fillAmount, 0.3f) << "then refills";
    EXPECT_LT(dial->fillAmount, 0.8f);
    t.StepSeconds(0.7f);
    EXPECT_FLOAT_EQ(dial->fillAmount, 1.f);
}

TEST_F(PlayerDash, AnEnemysDashMovesNoDial) {
    Entity* slime = t.AddCharacter<MyCharacterMovement, MyCharacterDash2D>("Slime", {0, 4}, CharacterTypes::AI);
    t.Step();
    slime->GetComponent<MyCharacterDash2D>()->StartDash();
    t.StepSeconds(0.1f);
    EXPECT_FLOAT_EQ(dial->fillAmount, 1.f);
}

}  // namespace
}  // namespace ff::test
