// The game's input and interface managers: the third shoot button lives in the manager's button
// list and follows the on-screen button; the interface manager shows the joystick the settings
// chose and swaps them at once when the setting changes.
#include <gtest/gtest.h>

#include "PlayerFixture.h"

namespace ff::test {
namespace {

using S = IMButton::ButtonStates;

class PlayerInterface : public PlayerFixture {};

TEST_F(PlayerInterface, TheThirdShootButtonIsUpdatedLikeTheFrameworksOwn) {
    auto* manager = t.AddInputManager<MyInputManager>();
    EXPECT_EQ(MyInputManager::MyInstance(), nullptr) << "set when the buttons are made, at start";
    t.Step();
    EXPECT_EQ(MyInputManager::MyInstance(), manager);
    IMButton& third = manager->ThirdShootButton();
    EXPECT_EQ(manager->FindButton("ThirdShoot"), &third);
    EXPECT_EQ(third.playerID(), "Player1");

    t.frameStart().hook = [&] { manager->ThirdShootButtonDown(); };
    t.Step();
    EXPECT_EQ(third.State(), S::ButtonDown);
    t.frameStart().hook = nullptr;
    t.Step();
    EXPECT_EQ(third.State(), S::ButtonPressed);
    t.frameStart().hook = [&] { manager->ThirdShootButtonUp(); };
    t.Step();
    EXPECT_EQ(third.State(), S::ButtonUp);
    t.frameStart().hook = nullptr;
    t.Step();
    EXPECT_EQ(third.State(), S::Off);
}

struct JoystickCase {
    const char* name;
    bool fixedSetting;
};

class JoystickSetting : public PlayerFixture, public ::testing::WithParamInterface<JoystickCase> {};

TEST_P(JoystickSetting, ShowsTheChosenJoystickAtStartAndSwapsAtOnce) {
    PlayerDataUtility::是否固定摇杆(GetParam().fixedSetting);
    auto* gui = t.scene().CreateEntity("GUIManager")->AddComponent<MyGUIManager>();
    Entity* fixed = t.scene().CreateEntity("FixedJoystick");
    Entity* floating = t.scene().CreateEntity("FloatingJoystick");
    gui->joystickFixed = fixed;
    gui->joystickFloating = floating;
    t.Step();
    EXPECT_EQ(MyGUIManager::MyInstance(), gui);
    EXPECT_EQ(fixed->activeSelf(), GetParam().fixedSetting);
    EXPECT_EQ(floating->activeSelf(), !GetParam().fixedSetting);

    PlayerDataUtility::是否固定摇杆(!GetParam().fixedSetting);
    gui->摇杆设定();
    EXPECT_EQ(fixed->activeSelf(), !GetParam().fixedSetting);
    EXPECT_EQ(floating->activeSelf(), GetParam().fixedSetting);
}

INSTANTIATE_TEST_SUITE_P(Settings, JoystickSetting,
                         ::testing::Values(JoystickCase{"Fixed", true}, JoystickCase{"Floating", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ff::test
