// Health bars over characters: hidden at full health, kept on screen while wounded and alive,
// no longer forced at 0; the aim target's bar is always shown in the highlight colour and goes
// back to the normal colour and rules when the marker moves on; the value is printed.
#include "CombatScene.h"

#include "combat/MyHealthBar.h"
#include "combat/MyProgressBar.h"
#include "platform/character/ProgressBar.h"
#include "platform/render/WorldText.h"
#include "player/TargetArrow.h"

namespace ff::test {
namespace {

// Checks when a MyHealthBar shows, in which colour and how full. The fixture puts a bar and a
// TargetArrow on one 10-health slime and points both at the same marker entity, so switching that
// marker on makes the slime the aim target. Damage goes in through MyHealth, steps give the bar
// time to react, and the tests then read visibility, progress and colour. The player's bar and the
// printed bar are tested in scenes of their own.
class Bars : public ::testing::Test {
protected:
    void SetUp() override {
        t.Managers(1);
        slime = t.AddCharacter("Slime", {0, 0}, CharacterTypes::AI, 10);
        bar = slime->AddComponent<MyHealthBar>();
        // Far shorter than the one-second waits below, so a bar still up after such a wait is held
        // by the wound, not by this timer.
        bar->displayDurationOnHurt = 0.3f;
        bar->normalColor = Color::Rgba8(200, 0, 0);
        bar->tagetColor = Color::Rgba8(255, 220, 0);
        marker = t.scene().CreateEntity("Arrow", slime);
        marker->SetActive(false);
        bar->ArrowCanvas = marker;
        slime->AddComponent<TargetArrow>()->ArrowCanvas = marker;
        t.Step();
        health = slime->GetComponent<MyHealth>();
    }
    CombatScene t;
    Entity* slime = nullptr;
    Entity* marker = nullptr;
    MyHealthBar* bar = nullptr;
    MyHealth* health = nullptr;
};

TEST_F(Bars, HiddenAtFullHealthKeptWhileWoundedNotForcedAtZero) {
    ASSERT_NE(bar->progressBar(), nullptr);
    t.Step(3);
    EXPECT_FALSE(bar->barVisible());
    health->Damage(3, nullptr, 0, 0);
    t.StepSeconds(1.f);
    EXPECT_TRUE(bar->barVisible()) << "wounded: stays well past its display time";
    EXPECT_NEAR(bar->progressBar()->progress(), 0.7f, 1e-5f);
    // 3 + 7 lands exactly on 0, where being wounded no longer keeps the bar up.
    health->Damage(7, nullptr, 0, 0);
    t.StepSeconds(1.f);
    EXPECT_FALSE(bar->barVisible()) << "dead: the framework's delay hides it";
}

TEST_F(Bars, TheAimTargetShowsItsBarInTheHighlightColour) {
    marker->SetActive(true);
    t.Step();
    EXPECT_TRUE(bar->barVisible()) << "even at full health";
    EXPECT_EQ(bar->progressBar()->foregroundColor, bar->tagetColor);
    slime->GetComponent<TargetArrow>()->ArrowHide();
    t.Step();
    EXPECT_EQ(bar->progressBar()->foregroundColor, bar->normalColor);
    t.StepSeconds(0.5f);
    EXPECT_FALSE(bar->barVisible()) << "back to the normal rules";
}

TEST_F(Bars, ADeathHidesTheMarker) {
    marker->SetActive(true);
    // There is no step before the check: the marker must already be off when Damage returns.
    health->Damage(10, nullptr, 0, 0);
    EXPECT_FALSE(marker->activeSelf());
}

TEST(PlayerBar, FollowsTheTalentMaximumWithoutHealingOnAnUpgrade) {
    CombatScene t;
    t.Managers(1);
    Entity* hero = t.AddCharacter("Hero", {0, 0}, CharacterTypes::Player);
    auto* bar = hero->AddComponent<MyHealthBar>();
    t.Step();
    auto* h = hero->GetComponent<MyHealth>();
    h->Damage(10, nullptr, 0, 0);
    // The hit leaves 40 of 50. Raising the maximum to 80 keeps the 40, so the bar drops to 40 / 80
    // = 0.5.
    MyCharacterSkillData::SetHealthAll(80);
    h->UpdatePlayerHealth(false);
    EXPECT_EQ(h->maximumHealth, 80);
    EXPECT_EQ(h->currentHealth, 40);
    EXPECT_NEAR(bar->progressBar()->progress(), 0.5f, 1e-5f);
}

TEST(PrintedBar, PrintsTheHealthOnItsText) {
    CombatScene t;
    Entity* e = t.scene().CreateEntity("Bar");
    auto* text = t.scene().CreateEntity("Text", e)->AddComponent<WorldText>();
    auto* bar = e->AddComponent<MyProgressBar>();
    bar->healthText = text;
    bar->UpdateBar(7.f, 0.f, 10.f);
    EXPECT_EQ(text->text, "7");
    EXPECT_NEAR(bar->progress(), 0.7f, 1e-5f);
}

}  // namespace
}  // namespace ff::test
