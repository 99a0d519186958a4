// The input manager's buttons: keys pass through down, held and up, one frame each for down and
// up; a tap between two frames still gives a down and then an up; on-screen presses count in the
// frame they happen even when read before the manager's own update; detection off reads nothing.
#include <gtest/gtest.h>

#include <vector>

#include "CharacterFixture.h"

namespace ff::test {
namespace {

using S = IMButton::ButtonStates;

/// Reads a button before anything else in the frame updates (made before the manager).
class EarlyReader : public Component {
public:
    IMButton* button = nullptr;
    std::vector<S> seen;
    void Update() override {
        if (button) seen.push_back(button->State());
    }
};

class Buttons : public ::testing::Test {
protected:
    void SetUp() override {
        reader = t.scene().CreateEntity("Reader")->AddComponent<EarlyReader>();
        manager = t.AddInputManager();
        t.Step();
        reader->button = &manager->DashButton();
    }
    CharacterScene t;
    EarlyReader* reader = nullptr;
    InputManager* manager = nullptr;
};

TEST_F(Buttons, AKeyGoesDownIsHeldAndComesUpOneFrameEach) {
    t.Key(SDL_SCANCODE_SPACE, true);
    t.Step(3);
    t.Key(SDL_SCANCODE_SPACE, false);
    t.Step(2);
    EXPECT_EQ(reader->seen, (std::vector<S>{S::ButtonDown, S::ButtonPressed, S::ButtonPressed, S::ButtonUp, S::Off}));
}

TEST_F(Buttons, ATapBetweenTwoFramesIsADownThenAnUp) {
    t.Key(SDL_SCANCODE_SPACE, true);
    t.Key(SDL_SCANCODE_SPACE, false);
    t.Step(3);
    EXPECT_EQ(reader->seen, (std::vector<S>{S::ButtonDown, S::ButtonUp, S::Off}));
}

TEST_F(Buttons, OnScreenPressesCountInTheirFrameAndHoldUntilLetGo) {
    t.frameStart().hook = [&] { manager->DashButtonDown(); };
    t.Step();
    t.frameStart().hook = nullptr;
    t.Step(2);
    t.frameStart().hook = [&] { manager->DashButtonUp(); };
    t.Step();
    t.frameStart().hook = nullptr;
    t.Step();
    EXPECT_EQ(reader->seen, (std::vector<S>{S::ButtonDown, S::ButtonPressed, S::ButtonPressed, S::ButtonUp, S::Off}));
}

TEST_F(Buttons, WithDetectionOffNoKeyIsRead) {
    manager->inputDetectionActive = false;
    t.Key(SDL_SCANCODE_SPACE, true);
    t.Step(2);
    EXPECT_EQ(reader->seen, (std::vector<S>{S::Off, S::Off}));
}

TEST_F(Buttons, EachFrameworkButtonFollowsItsNamedInput) {
    struct Case {
        const char* id;
        SDL_Scancode key;
    };
    for (const Case& c : {Case{"Dash", SDL_SCANCODE_SPACE}, Case{"Shoot", SDL_SCANCODE_J},
                          Case{"Interact", SDL_SCANCODE_E}, Case{"SwitchWeapon", SDL_SCANCODE_Q},
                          Case{"Pause", SDL_SCANCODE_ESCAPE}}) {
        IMButton* b = manager->FindButton(c.id);
        ASSERT_NE(b, nullptr) << c.id;
        t.Key(c.key, true);
        t.Step();
        EXPECT_TRUE(b->IsDown()) << c.id;
        t.Key(c.key, false);
        t.Step();
        EXPECT_TRUE(b->IsUp()) << c.id;
        t.Step();
        EXPECT_EQ(b->State(), S::Off) << c.id;
    }
    EXPECT_EQ(manager->FindButton("Jump"), nullptr);
}

TEST_F(Buttons, CharactersFindTheManagerOfTheirPlayerId) {
    InputManager* second = t.AddInputManager();
    second->playerID = "Player2";
    Entity* one = t.AddCharacter("One", {0, 0});
    Entity* two = t.AddCharacter("Two", {3, 0});
    two->GetComponent<Character>()->playerID = "Player2";
    t.Step();
    EXPECT_EQ(one->GetComponent<Character>()->linkedInputManager(), manager);
    EXPECT_EQ(two->GetComponent<Character>()->linkedInputManager(), second);
}

}  // namespace
}  // namespace ff::test
