// Magic and its bar: the start value, spending, regeneration to the maximum, the last fraction,
// the bar following the value and hiding for good at zero; and the joystick setting control.
#include <gtest/gtest.h>

#include "PlayerFixture.h"
#include "platform/character/ProgressBar.h"
#include "platform/ui/Toggle.h"
#include "player/MenuSettingJoystick.h"
#include "player/MyMagic.h"
#include "player/MyMagicBar.h"

namespace ff::test {
namespace {

// Checks how magic is spent and refilled, how its bar follows, and how the joystick panel keeps
// its two toggles, the stored setting and the visible stick in agreement. Both fixtures build
// their objects inactive and switch them on only when everything is attached, so the components
// find each other when they wake. Tests that need exact values set the refill rate to zero first,
// because otherwise every step adds magic.
class Magic : public PlayerFixture {
protected:
    void SetUp() override {
        hero = t.scene().CreateEntity("Hero");
        hero->SetActive(false);
        bar = hero->AddComponent<MyMagicBar>();
        magic = hero->AddComponent<MyMagic>();
        hero->SetActive(true);
        t.Step();
    }
    Entity* hero = nullptr;
    MyMagicBar* bar = nullptr;
    MyMagic* magic = nullptr;
};

// No frame runs between the two spends, so exactly 5 - 2 = 3 is left. At 1 per second, 1.5 s bring
// it to 4.5; the next 3 s would reach 7.5 without the limit of 5.
TEST_F(Magic, StartsFullSpendsWholeUnitsAndRefillsAtItsRateUpToTheMaximum) {
    EXPECT_NEAR(magic->CurrentMagic, 5.f, 0.02f);
    EXPECT_TRUE(magic->UseMagic());
    EXPECT_TRUE(magic->UseMagic());
    EXPECT_NEAR(magic->CurrentMagic, 3.f, 1e-4f);
    t.StepSeconds(1.5f);
    EXPECT_NEAR(magic->CurrentMagic, 4.5f, 0.02f);
    t.StepSeconds(3.f);
    EXPECT_FLOAT_EQ(magic->CurrentMagic, 5.f) << "never above the maximum";
}

// Spending asks only for a value above zero, not for a whole unit: 0.5 passes and becomes -0.5.
// The next call is refused and must leave the value as it is.
TEST_F(Magic, TheLastFractionMayBeSpentOnceAndThenNothingIsLeft) {
    magic->resumeMagicPerSecond = 0.f;
    magic->CurrentMagic = 0.5f;
    EXPECT_TRUE(magic->UseMagic());
    EXPECT_FLOAT_EQ(magic->CurrentMagic, -0.5f);
    EXPECT_FALSE(magic->UseMagic());
    EXPECT_FLOAT_EQ(magic->CurrentMagic, -0.5f);
}

TEST_F(Magic, TheBarIsDrawnAboveTheCharacterAndFollowsTheValueWithItsDelayedStretch) {
    Entity* b = bar->barEntity();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->name(), "MagicBar|Hero");
    EXPECT_EQ(b->parent(), hero);
    magic->resumeMagicPerSecond = 0.f;
    magic->UseMagic();
    magic->UseMagic();
    // 3 of 5 is 0.6. The target changes with the spend itself, before any frame has run; only the
    // drawn stretches take time to get there.
    EXPECT_FLOAT_EQ(bar->targetProgress(), 0.6f);
    t.StepSeconds(0.3f);
    EXPECT_NEAR(bar->frontProgress(), 0.6f, 0.01f) << "the front eases there quickly";
    EXPECT_NEAR(bar->delayedProgress(), 1.f, 1e-4f) << "the delayed bar waits";
    t.StepSeconds(0.6f);
    EXPECT_NEAR(bar->delayedProgress(), 0.6f, 0.02f) << "then follows";
    magic->resumeMagicPerSecond = 1.f;
    hero->SetPosition({4, 2});
    t.Step();
    EXPECT_EQ(b->position(), hero->position() + bar->MagicBarOffset) << "it moves with the character";
}

TEST_F(Magic, ReachingZeroHidesTheBarOneSecondLaterForGood) {
    magic->resumeMagicPerSecond = 0.f;
    // Five single units take the full 5 down to zero, with no frame in between.
    for (int i = 0; i < 5; ++i) magic->UseMagic();
    t.Step();
    EXPECT_TRUE(bar->finalHideStarted());
    // The hide has begun but its one second has not passed, so the bar must still be showing.
    EXPECT_TRUE(bar->barVisible());
    t.StepSeconds(1.05f);
    EXPECT_FALSE(bar->barVisible());
    // 1.5 s at 5 per second is more than enough to refill from zero, so the bar stays away by its
    // own rule and not for want of magic.
    magic->resumeMagicPerSecond = 5.f;
    t.StepSeconds(1.5f);
    EXPECT_FLOAT_EQ(magic->CurrentMagic, 5.f);
    EXPECT_FALSE(bar->barVisible()) << "a refill does not bring it back";
}

// The type is set before the entity wakes. Without a template there is no bar entity at all, and
// both the frames and UseMagic have to cope with that.
TEST_F(Magic, ABlueprintBarWithoutATemplateShowsNothingAndKeepsGoing) {
    Entity* e = t.scene().CreateEntity("Imp");
    e->SetActive(false);
    auto* b = e->AddComponent<MyMagicBar>();
    b->MagicBarType = MyMagicBar::MagicBarTypes::Blueprint;
    auto* m = e->AddComponent<MyMagic>();
    e->SetActive(true);
    t.Step(3);
    EXPECT_EQ(b->barEntity(), nullptr);
    EXPECT_TRUE(m->UseMagic());
}

class JoystickSetting : public PlayerFixture {
protected:
    void SetUp() override {
        Entity* ui = t.scene().CreateEntity("GUI");
        ui->SetActive(false);
        gui = ui->AddComponent<MyGUIManager>();
        fixedStick = t.scene().CreateEntity("Fixed", ui);
        floatingStick = t.scene().CreateEntity("Floating", ui);
        gui->joystickFixed = fixedStick;
        gui->joystickFloating = floatingStick;
        panel = t.scene().CreateEntity("Setting", ui);
        fixedToggle = t.scene().CreateEntity("固定", panel)->AddComponent<Toggle>();
        floatingToggle = t.scene().CreateEntity("活动", panel)->AddComponent<Toggle>();
        setting = panel->AddComponent<MenuSettingJoystick>();
        setting->固定 = fixedToggle;
        setting->活动 = floatingToggle;
        // Stored before the interface is switched on, since the starting choice is read from it;
        // false selects the floating stick.
        PlayerDataUtility::是否固定摇杆(false);
        ui->SetActive(true);
        t.Step();
    }
    MyGUIManager* gui = nullptr;
    Entity* fixedStick = nullptr;
    Entity* floatingStick = nullptr;
    Entity* panel = nullptr;
    Toggle* fixedToggle = nullptr;
    Toggle* floatingToggle = nullptr;
    MenuSettingJoystick* setting = nullptr;
};

TEST_F(JoystickSetting, ChangingTheChoiceStoresItAndSwapsTheVisibleJoystickAtOnce) {
    EXPECT_FALSE(fixedToggle->isOn());
    EXPECT_TRUE(floatingToggle->isOn());
    EXPECT_TRUE(floatingStick->activeSelf());
    EXPECT_FALSE(fixedStick->activeSelf());

    // No frame is stepped after either change: the store, the sticks and the opposite toggle must
    // all have followed by the time SetIsOn returns. Each toggle switches the other off, in both
    // directions.
    fixedToggle->SetIsOn(true);
    EXPECT_TRUE(PlayerDataUtility::是否固定摇杆());
    EXPECT_TRUE(fixedStick->activeSelf());
    EXPECT_FALSE(floatingStick->activeSelf());
    EXPECT_FALSE(floatingToggle->isOn());

    floatingToggle->SetIsOn(true);
    EXPECT_FALSE(PlayerDataUtility::是否固定摇杆());
    EXPECT_FALSE(fixedStick->activeSelf());
    EXPECT_TRUE(floatingStick->activeSelf());
    EXPECT_FALSE(fixedToggle->isOn());
}

TEST_F(JoystickSetting, ShowingThePanelSwitchesOnTheStoredChoice) {
    panel->SetActive(false);
    // Changed while the panel is hidden, so the toggles can only learn of it when the panel is
    // shown again.
    PlayerDataUtility::是否固定摇杆(true);
    panel->SetActive(true);
    EXPECT_TRUE(fixedToggle->isOn());
    EXPECT_FALSE(floatingToggle->isOn());
}

}  // namespace
}  // namespace ff::test
