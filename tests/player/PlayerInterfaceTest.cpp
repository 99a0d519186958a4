// The game's input and interface managers: the third shoot button lives in the manager's button
// list and follows the on-screen button; the interface manager shows the joystick the settings
// chose and swaps them at once when the setting changes.
#include <gtest/gtest.h>

#include "PlayerFixture.h"
#include "platform/input/Input.h"

namespace ff::test {
namespace {

using S = IMButton::ButtonStates;

// Adds nothing to the base fixture; it only gives the input manager's test a suite name of its
// own.
class PlayerInterface : public PlayerFixture {};

// Walks the button through one full press, a state per frame: ButtonDown, ButtonPressed, ButtonUp,
// Off. The manager must advance it without further help, which it does because the button is in
// its list.
TEST_F(PlayerInterface, TheThirdShootButtonIsUpdatedLikeTheFrameworksOwn) {
    auto* manager = t.AddInputManager<MyInputManager>();
    EXPECT_EQ(MyInputManager::MyInstance(), nullptr) << "set when the buttons are made, at start";
    t.Step();
    EXPECT_EQ(MyInputManager::MyInstance(), manager);
    IMButton& third = manager->ThirdShootButton();
    EXPECT_EQ(manager->FindButton("ThirdShoot"), &third);
    EXPECT_EQ(third.playerID(), "Player1");

    // The hook runs at the start of every frame until it is cleared. Left in place, it would
    // report a new press each frame and the state could not move on to ButtonPressed.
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

// The setting is stored and both sticks are assigned before the first step, because that is when
// the manager decides which one to show.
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
    // Applies the newly stored setting without a frame being stepped, so both sticks must have
    // changed when the call returns.
    gui->摇杆设定();
    EXPECT_EQ(fixed->activeSelf(), !GetParam().fixedSetting);
    EXPECT_EQ(floating->activeSelf(), GetParam().fixedSetting);
}

INSTANTIATE_TEST_SUITE_P(Settings, JoystickSetting,
                         ::testing::Values(JoystickCase{"Fixed", true}, JoystickCase{"Floating", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// One kind of player. setting is the stored choice, forced is the manager's static switch, and
// fingerLater adds a touch after the start; the last two fields say whether the controls show
// before and after the input. name becomes part of the test's name, so it has to be unique and
// free of spaces.
struct TouchCase {
    const char* name;
    bool setting, forced, fingerLater;
    bool shownAtStart, shownAtEnd;
};

class TouchControls : public PlayerFixture, public ::testing::WithParamInterface<TouchCase> {
protected:
    // The switch is static and would otherwise stay on for the tests that follow.
    void TearDown() override { MyGUIManager::touchControlsForced = false; }
};

TEST_P(TouchControls, AreForTouchPlayersOnly) {
    const TouchCase& k = GetParam();
    // Setting and switch are in place before the manager starts, since either one alone must show
    // the controls from the first frame.
    PlayerDataUtility::TouchControls(k.setting);
    MyGUIManager::touchControlsForced = k.forced;
    auto* gui = t.scene().CreateEntity("GUIManager")->AddComponent<MyGUIManager>();
    Entity* controls = t.scene().CreateEntity("TouchControls");
    gui->mobileControls = controls;
    t.Step();
    EXPECT_EQ(controls->activeSelf(), k.shownAtStart);
    EXPECT_EQ(gui->touchControlsShown(), k.shownAtStart);

    Input& input = t.engine().Service<Input>();
    // Every case gets this mouse click, which must not show the controls by itself; only the
    // finger event may do that after the start.
    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.button = SDL_BUTTON_LEFT;
    input.HandleEvent(click);
    if (k.fingerLater) {
        SDL_Event finger{};
        finger.type = SDL_FINGERDOWN;
        input.HandleEvent(finger);
    }
    t.Step(2);
    EXPECT_EQ(controls->activeSelf(), k.shownAtEnd);
}

// The four rows cover neither reason, a late finger, the setting alone and the switch alone. Once
// shown, the controls stay shown, even after the mouse click.
INSTANTIATE_TEST_SUITE_P(
    Players, TouchControls,
    ::testing::Values(TouchCase{"MouseAndKeyboardNeverSeeThem", false, false, false, false, false},
                      TouchCase{"TheFirstFingerShowsThem", false, false, true, false, true},
                      TouchCase{"TheSettingShowsThemFromTheStart", true, false, false, true, true},
                      TouchCase{"TheOptionShowsThemFromTheStart", false, true, false, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ff::test
