/*
 * Feeds hand-made SDL events and virtual controls to the Input service and checks the buttons,
 * movement, aim and pointers it reports. HandleEvent or a setter comes first, then Step rolls the
 * frame, and only then are the results read; down and up show for a single roll, held for as long
 * as something holds the button. Tables cover the default button map, the movement sources and the
 * letterbox mapping. Positions given to events are in window units, while the reported ones are in
 * the logical 1280 by 720 picture.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "platform/input/Input.h"
#include "platform/input/ScreenMapping.h"
#include "support/TestScene.h"

using namespace ff;

namespace {

// Fills in the scancode but not the key symbol, so these tests rely on keys being told apart by
// their place on the keyboard.
SDL_Event Key(SDL_Scancode sc, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = sc;
    return e;
}
SDL_Event PadButton(SDL_JoystickID pad, SDL_GameControllerButton b, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.which = pad;
    e.cbutton.button = uint8_t(b);
    return e;
}
SDL_Event PadAxis(SDL_JoystickID pad, SDL_GameControllerAxis a, float v) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = pad;
    e.caxis.axis = uint8_t(a);
    // Keep v within -1 to 1: 1 gives 32767, and 0.625 gives 20479 after truncation. Larger values
    // would not fit the 16-bit field.
    e.caxis.value = int16_t(v * 32767);
    return e;
}
SDL_Event Mouse(uint8_t button, bool down, int x, int y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// The scene must be declared before the reference, which is taken from its engine during
// construction.
struct InputFixture : ::testing::Test {
    test::TestScene t;
    Input& in = t.engine().Service<Input>();
};

/// One way of pressing a named button from one device.
struct DeviceCase {
    // The name Input knows the button by; the device text serves only to label the test case.
    const char* button;
    const char* device;
    SDL_Event press, release;
};

// Pad 3 is never announced by a device-added event, so its buttons and axes must work from the
// first event that carries its id. The trigger is an axis, pressed here by 0.9 and released by 0.
std::vector<DeviceCase> DeviceCases() {
    return {
        {"Fire", "key J", Key(SDL_SCANCODE_J, true), Key(SDL_SCANCODE_J, false)},
        {"Fire", "mouse left", Mouse(SDL_BUTTON_LEFT, true, 10, 10), Mouse(SDL_BUTTON_LEFT, false, 10, 10)},
        {"Fire", "right trigger", PadAxis(3, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.9f),
         PadAxis(3, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.f)},
        {"Dash", "space", Key(SDL_SCANCODE_SPACE, true), Key(SDL_SCANCODE_SPACE, false)},
        {"Dash", "pad B", PadButton(3, SDL_CONTROLLER_BUTTON_B, true), PadButton(3, SDL_CONTROLLER_BUTTON_B, false)},
        {"Skill", "key K", Key(SDL_SCANCODE_K, true), Key(SDL_SCANCODE_K, false)},
        {"Skill", "pad X", PadButton(3, SDL_CONTROLLER_BUTTON_X, true), PadButton(3, SDL_CONTROLLER_BUTTON_X, false)},
        {"SwitchWeapon", "key Q", Key(SDL_SCANCODE_Q, true), Key(SDL_SCANCODE_Q, false)},
        {"SwitchWeapon", "pad RB", PadButton(3, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true),
         PadButton(3, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, false)},
        {"PreviousWeapon", "pad LB", PadButton(3, SDL_CONTROLLER_BUTTON_LEFTSHOULDER, true),
         PadButton(3, SDL_CONTROLLER_BUTTON_LEFTSHOULDER, false)},
        {"Slot1", "key 1", Key(SDL_SCANCODE_1, true), Key(SDL_SCANCODE_1, false)},
        {"Slot3", "key 3", Key(SDL_SCANCODE_3, true), Key(SDL_SCANCODE_3, false)},
        {"Interact", "key E", Key(SDL_SCANCODE_E, true), Key(SDL_SCANCODE_E, false)},
        {"Interact", "pad A", PadButton(3, SDL_CONTROLLER_BUTTON_A, true), PadButton(3, SDL_CONTROLLER_BUTTON_A, false)},
        {"Pause", "escape", Key(SDL_SCANCODE_ESCAPE, true), Key(SDL_SCANCODE_ESCAPE, false)},
        {"Pause", "phone back", Key(SDL_SCANCODE_AC_BACK, true), Key(SDL_SCANCODE_AC_BACK, false)},
        {"Pause", "pad start", PadButton(3, SDL_CONTROLLER_BUTTON_START, true),
         PadButton(3, SDL_CONTROLLER_BUTTON_START, false)},
        {"Map", "tab", Key(SDL_SCANCODE_TAB, true), Key(SDL_SCANCODE_TAB, false)},
        {"Map", "pad back", PadButton(3, SDL_CONTROLLER_BUTTON_BACK, true), PadButton(3, SDL_CONTROLLER_BUTTON_BACK, false)},
    };
}

class DeviceMapsToButton : public ::testing::TestWithParam<DeviceCase> {};

}  // namespace

// Follows one press through four frames: down and held, held alone, up, then nothing. Each device
// in the table has to give the same sequence.
TEST_P(DeviceMapsToButton, DownHeldUpOnTheNamedButtonOnly) {
    test::TestScene t;
    Input& in = t.engine().Service<Input>();
    const DeviceCase& c = GetParam();
    ASSERT_GE(in.FindButton(c.button), 0);

    in.HandleEvent(c.press);
    t.Step();
    EXPECT_TRUE(in.GetButtonDown(c.button));
    EXPECT_TRUE(in.GetButton(c.button));
    EXPECT_FALSE(in.GetButtonUp(c.button));
    // No other button may react, which catches one key or pad button being bound to two names.
    for (int id = 0; id < in.ButtonCount(); ++id) {
        if (in.ButtonName(id) != c.button) {
            EXPECT_FALSE(in.GetButton(id)) << in.ButtonName(id);
        }
    }

    t.Step();
    EXPECT_FALSE(in.GetButtonDown(c.button));
    EXPECT_TRUE(in.GetButton(c.button));

    in.HandleEvent(c.release);
    t.Step();
    EXPECT_TRUE(in.GetButtonUp(c.button));
    EXPECT_FALSE(in.GetButton(c.button));
    t.Step();
    EXPECT_FALSE(in.GetButtonUp(c.button));
}

INSTANTIATE_TEST_SUITE_P(DefaultMap, DeviceMapsToButton, ::testing::ValuesIn(DeviceCases()),
                         [](const auto& info) {
                             // The device is part of the name because several cases share a button
                             // and test names must be unique. GoogleTest takes only letters,
                             // digits and underscores here, so "Fire_key J" becomes "Fire_key_J".
                             std::string n = std::string(info.param.button) + "_" + info.param.device;
                             for (char& ch : n)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

TEST_F(InputFixture, ButtonHeldByTwoDevicesStaysHeldUntilBothLetGo) {
    in.HandleEvent(Key(SDL_SCANCODE_J, true));
    in.HandleEvent(PadAxis(1, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1.f));
    t.Step();
    // The trigger still holds the button, so letting go of the key must not show as a release.
    in.HandleEvent(Key(SDL_SCANCODE_J, false));
    t.Step();
    EXPECT_TRUE(in.GetButton("Fire"));
    EXPECT_FALSE(in.GetButtonUp("Fire"));
    // The trigger need not return to 0: at 0.2 it already counts as let go.
    in.HandleEvent(PadAxis(1, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.2f));
    t.Step();
    EXPECT_TRUE(in.GetButtonUp("Fire"));
}

// Both events arrive before one roll, so looking only at the final state would miss the tap. The
// frame must report both edges, and the next one neither.
TEST_F(InputFixture, PressAndReleaseBetweenFramesStillShowsDownAndUp) {
    in.HandleEvent(Key(SDL_SCANCODE_SPACE, true));
    in.HandleEvent(Key(SDL_SCANCODE_SPACE, false));
    t.Step();
    EXPECT_TRUE(in.GetButtonDown("Dash"));
    EXPECT_TRUE(in.GetButtonUp("Dash"));
    t.Step();
    EXPECT_FALSE(in.GetButtonDown("Dash"));
    EXPECT_FALSE(in.GetButton("Dash"));
}

TEST_F(InputFixture, KeyRepeatIsNotANewPress) {
    in.HandleEvent(Key(SDL_SCANCODE_J, true));
    t.Step();
    SDL_Event repeat = Key(SDL_SCANCODE_J, true);
    // SDL marks the key-down events of a key kept pressed this way; the button stays held without
    // a new down edge.
    repeat.key.repeat = 1;
    in.HandleEvent(repeat);
    t.Step();
    EXPECT_FALSE(in.GetButtonDown("Fire"));
    EXPECT_TRUE(in.GetButton("Fire"));
}

TEST_F(InputFixture, VirtualButtonsWorkLikeKeysAndExtraButtonsCanBeAdded) {
    Input::ButtonId third = in.AddButton("ThirdShoot");
    // Adding a name twice gives the first id back, so separate callers can share a button.
    EXPECT_EQ(in.AddButton("ThirdShoot"), third);
    in.SetVirtualButton(third, true);
    t.Step();
    EXPECT_TRUE(in.GetButtonDown("ThirdShoot"));
    in.SetVirtualButton(third, false);
    t.Step();
    EXPECT_TRUE(in.GetButtonUp("ThirdShoot"));
    // An unknown name reads as not pressed.
    EXPECT_FALSE(in.GetButton("NoSuchButton"));
}

// The key and pad releases are never sent, as happens when they take place while another window
// has the focus. Without the forced release both buttons would stay held.
TEST_F(InputFixture, LosingFocusReleasesHeldKeysAndPadButtons) {
    in.HandleEvent(Key(SDL_SCANCODE_K, true));
    in.HandleEvent(PadButton(2, SDL_CONTROLLER_BUTTON_B, true));
    t.Step();
    SDL_Event lost{};
    lost.type = SDL_WINDOWEVENT;
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    in.HandleEvent(lost);
    t.Step();
    EXPECT_TRUE(in.GetButtonUp("Skill"));
    EXPECT_TRUE(in.GetButtonUp("Dash"));
}

// The pad counts as present from its first event. Removing it must clear its stick as well as its
// buttons, or the player would keep walking.
TEST_F(InputFixture, UnpluggedPadLetsGoOfItsButtons) {
    in.HandleEvent(PadButton(7, SDL_CONTROLLER_BUTTON_A, true));
    in.HandleEvent(PadAxis(7, SDL_CONTROLLER_AXIS_LEFTX, 1.f));
    t.Step();
    ASSERT_EQ(in.PadCount(), 1);
    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    removed.cdevice.which = 7;
    in.HandleEvent(removed);
    t.Step();
    EXPECT_EQ(in.PadCount(), 0);
    EXPECT_TRUE(in.GetButtonUp("Interact"));
    EXPECT_EQ(in.movement(), Vec2{});
}

struct MoveCase {
    const char* name;
    std::vector<SDL_Event> events;
    Vec2 expected;
};

// Each case sends its events within one frame and compares the resulting movement, in which
// positive y is up.
class MovementSources : public ::testing::TestWithParam<MoveCase> {};

TEST_P(MovementSources, GiveTheExpectedVector) {
    test::TestScene t;
    Input& in = t.engine().Service<Input>();
    for (const SDL_Event& e : GetParam().events) in.HandleEvent(e);
    t.Step();
    EXPECT_NEAR(in.movement().x, GetParam().expected.x, 1e-3f);
    EXPECT_NEAR(in.movement().y, GetParam().expected.y, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Keyboard_Stick_Dpad, MovementSources,
    ::testing::Values(
        MoveCase{"W_is_up", {Key(SDL_SCANCODE_W, true)}, {0, 1}},
        MoveCase{"arrow_left", {Key(SDL_SCANCODE_LEFT, true)}, {-1, 0}},
        MoveCase{"diagonal_is_unit_length", {Key(SDL_SCANCODE_D, true), Key(SDL_SCANCODE_S, true)},
                 {0.70711f, -0.70711f}},
        MoveCase{"opposite_keys_cancel", {Key(SDL_SCANCODE_A, true), Key(SDL_SCANCODE_D, true)}, {0, 0}},
        MoveCase{"stick_inside_dead_zone", {PadAxis(1, SDL_CONTROLLER_AXIS_LEFTX, 0.2f)}, {0, 0}},
        MoveCase{"stick_full_down_is_minus_y", {PadAxis(1, SDL_CONTROLLER_AXIS_LEFTY, 1.f)}, {0, -1}},
        MoveCase{"stick_rescaled_past_dead_zone", {PadAxis(1, SDL_CONTROLLER_AXIS_LEFTX, 0.625f)}, {0.5f, 0}},
        MoveCase{"dpad_up", {PadButton(1, SDL_CONTROLLER_BUTTON_DPAD_UP, true)}, {0, 1}},
        MoveCase{"stronger_source_wins", {Key(SDL_SCANCODE_W, true), PadAxis(1, SDL_CONTROLLER_AXIS_LEFTX, 0.5f)},
                 {0, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

// The vector (3, 4) has length 5 and becomes (0.6, 0.8). It is set once and must last over three
// frames, until a zero vector replaces it.
TEST_F(InputFixture, VirtualMovementIsClampedToUnitLengthAndHolds) {
    in.SetVirtualMovement({3, 4});
    t.Step(3);
    EXPECT_NEAR(in.movement().x, 0.6f, 1e-4f);
    EXPECT_NEAR(in.movement().y, 0.8f, 1e-4f);
    in.SetVirtualMovement({});
    t.Step();
    EXPECT_EQ(in.movement(), Vec2{});
}

TEST_F(InputFixture, AimFollowsTheLastAimDevice) {
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 740;
    motion.motion.y = 360;
    in.HandleEvent(motion);
    t.Step();
    // From (640, 360) to the mouse at (740, 360) is 100 to the right, which comes out as the unit
    // vector (1, 0).
    Vec2 a = in.AimFrom({640, 360});
    EXPECT_NEAR(a.x, 1.f, 1e-4f);
    EXPECT_NEAR(a.y, 0.f, 1e-4f);

    // The mouse has not moved away, yet the stick takes over because it was used last. SDL gives
    // -1 for up, and aim has y pointing up, hence the expected (0, 1).
    in.HandleEvent(PadAxis(1, SDL_CONTROLLER_AXIS_RIGHTY, -1.f));  // stick up
    t.Step();
    a = in.AimFrom({640, 360});
    EXPECT_NEAR(a.x, 0.f, 1e-3f);
    EXPECT_NEAR(a.y, 1.f, 1e-3f);
}

// Two fingers with their own ids are down at once, and what one does must not touch the other's
// state.
TEST_F(InputFixture, PointersAreTrackedPerFingerAndSeenEvenWhenQuick) {
    in.PointerDown(5, {100, 100});
    in.PointerDown(9, {900, 600});
    t.Step();
    ASSERT_EQ(in.pointers().size(), 2u);
    EXPECT_TRUE(in.FindPointer(5)->began);
    EXPECT_TRUE(in.FindPointer(9)->held);

    in.PointerMove(5, {130, 90});
    in.PointerUp(9, {905, 600});
    t.Step();
    // The delta covers this frame's travel: 130 - 100 = 30 and 90 - 100 = -10.
    EXPECT_EQ(in.FindPointer(5)->delta, (Vec2{30, -10}));
    EXPECT_FALSE(in.FindPointer(5)->began);
    // A lifted pointer stays findable for the frame in which it ended, so that readers can see the
    // end; the next roll drops it.
    EXPECT_TRUE(in.FindPointer(9)->ended);

    t.Step();
    EXPECT_EQ(in.FindPointer(9), nullptr);
    ASSERT_NE(in.FindPointer(5), nullptr);

    // A tap entirely between two frames.
    in.PointerDown(11, {50, 50});
    in.PointerUp(11, {50, 50});
    t.Step();
    const PointerState* tap = in.FindPointer(11);
    ASSERT_NE(tap, nullptr);
    // All three flags are set in the same frame, so code that looks at any one of them notices the
    // tap.
    EXPECT_TRUE(tap->began && tap->ended && tap->held);
}

// A press that starts where the hit test answers true still makes a pointer, marked as over the
// interface, but does not press the button bound to the mouse. The second press, at x = 200, lies
// outside and fires.
TEST_F(InputFixture, MousePressOnTheInterfaceDoesNotFire) {
    in.SetInterfaceHitTest([](Vec2 p) { return p.x > 1000; });
    in.HandleEvent(Mouse(SDL_BUTTON_LEFT, true, 1100, 600));
    t.Step();
    EXPECT_FALSE(in.GetButton("Fire"));
    ASSERT_NE(in.FindPointer(PointerState::kMouse), nullptr);
    EXPECT_TRUE(in.FindPointer(PointerState::kMouse)->overInterface);
    in.HandleEvent(Mouse(SDL_BUTTON_LEFT, false, 1100, 600));
    in.HandleEvent(Mouse(SDL_BUTTON_LEFT, true, 200, 300));
    t.Step();
    EXPECT_TRUE(in.GetButtonDown("Fire"));
}

TEST_F(InputFixture, MouseAndFingersUseTheLetterboxMapping) {
    ScreenMapping m;
    // The width fits at scale 1, so the 720 high picture leaves (1000 - 720) / 2 = 140 for each
    // bar. The mouse at y = 500 therefore lands on 500 - 140 = 360.
    m.windowSize = {1280, 1000};  // taller than 16:9: bars above and below
    in.SetMapping(m);
    in.HandleEvent(Mouse(SDL_BUTTON_LEFT, true, 640, 500));
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    // Finger positions come as fractions of the window, not pixels, so they have to be multiplied
    // by the window size before the bars are taken off.
    finger.tfinger.fingerId = 4;
    finger.tfinger.x = 0.f;
    finger.tfinger.y = 140.f / 1000.f;  // the top edge of the picture
    in.HandleEvent(finger);
    t.Step();
    EXPECT_EQ(in.FindPointer(PointerState::kMouse)->position, (Vec2{640, 360}));
    EXPECT_NEAR(in.FindPointer(4)->position.x, 0.f, 1e-3f);
    EXPECT_NEAR(in.FindPointer(4)->position.y, 0.f, 1e-3f);
}

// The wheel sends no release event, so Input has to end the press itself one frame later.
TEST_F(InputFixture, AWheelNotchTapsTheButtonOfItsDirectionForOneFrame) {
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = -1;  // towards the user
    in.HandleEvent(wheel);
    t.Step();
    EXPECT_TRUE(in.GetButtonDown("SwitchWeapon"));
    EXPECT_FALSE(in.GetButtonDown("PreviousWeapon"));
    t.Step();
    EXPECT_FALSE(in.GetButton("SwitchWeapon")) << "a notch is a tap, not a hold";

    // Flipped, 2 counts as -2 and so means the same direction as the -1 above.
    wheel.wheel.y = 2;
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;  // natural scrolling: the sign turns
    in.HandleEvent(wheel);
    t.Step();
    EXPECT_TRUE(in.GetButtonDown("SwitchWeapon"));
    EXPECT_FALSE(in.GetButtonDown("PreviousWeapon"));
}

// A mouse click also makes a pointer, so a pointer alone is no sign of a touch screen; only the
// finger event may set the flag.
TEST_F(InputFixture, OnlyAFingerCountsAsATouchPlayer) {
    in.HandleEvent(Mouse(SDL_BUTTON_LEFT, true, 200, 300));
    in.HandleEvent(Mouse(SDL_BUTTON_LEFT, false, 200, 300));
    t.Step();
    EXPECT_FALSE(in.touchSeen());
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.5f;
    in.HandleEvent(finger);
    t.Step();
    EXPECT_TRUE(in.touchSeen());
}

struct MappingCase {
    Vec2 window, windowPoint, logical;
};
class LetterboxTable : public ::testing::TestWithParam<MappingCase> {};
// The way back starts from the computed point, so the two conversions must undo each other, bars
// included.
TEST_P(LetterboxTable, MapsBothWays) {
    ScreenMapping m;
    m.windowSize = GetParam().window;
    Vec2 l = m.ToLogical(GetParam().windowPoint);
    EXPECT_NEAR(l.x, GetParam().logical.x, 1e-3f);
    EXPECT_NEAR(l.y, GetParam().logical.y, 1e-3f);
    Vec2 w = m.ToWindow(l);
    EXPECT_NEAR(w.x, GetParam().windowPoint.x, 1e-3f);
    EXPECT_NEAR(w.y, GetParam().windowPoint.y, 1e-3f);
}
// In the half-size window the scale is 0.5, so (320, 180) becomes (640, 360). At 2000 wide the
// side bars are (2000 - 1280) / 2 = 360 each, so x = 360 is the picture's left edge. At 1000 high,
// 860 - 140 = 720 is its bottom edge.
INSTANTIATE_TEST_SUITE_P(Windows, LetterboxTable,
                         ::testing::Values(MappingCase{{1280, 720}, {10, 20}, {10, 20}},
                                           MappingCase{{640, 360}, {320, 180}, {640, 360}},
                                           MappingCase{{2000, 720}, {360, 0}, {0, 0}},      // bars left and right
                                           MappingCase{{1280, 1000}, {1280, 860}, {1280, 720}}));

TEST_F(InputFixture, WhatTheFrameHookHoldsCountsInThatFrame) {
    // The interface runs in the hook: a virtual button or stick it sets is part of the same roll.
    bool pressNow = false;
    // Runs inside Step, before the frame's buttons and movement are settled. If it ran after that,
    // what it sets would show one frame late and the checks below would fail.
    in.SetFrameHook([&] {
        in.SetVirtualButton("Skill", pressNow);
        in.SetVirtualMovement(pressNow ? Vec2{0, 1} : Vec2{});
    });
    t.Step();
    pressNow = true;
    t.Step();
    EXPECT_TRUE(in.GetButtonDown("Skill"));
    EXPECT_EQ(in.movement(), (Vec2{0, 1}));
    pressNow = false;
    t.Step();
    EXPECT_TRUE(in.GetButtonUp("Skill"));
    EXPECT_EQ(in.movement(), Vec2{});
    // The hook refers to the local pressNow, while the Input service belongs to the fixture and
    // outlives this function, so the hook is taken off before that variable goes.
    in.SetFrameHook(nullptr);
}
