// Buttons: first press, held every frame, release and click, per pointer.
#include "UiFixture.h"

#include "platform/ui/CanvasGroup.h"

namespace ff::test {
namespace {

class Buttons : public UiFixture {};

TEST_F(Buttons, PressHoldReleaseGiveFirstPressHeldEachFrameAndRelease) {
    // The box is x, y, width, height, so it covers x 100 to 220 and y 100 to 180, and the touch at
    // (150, 140) lies inside.
    Button* b = AddButton(nullptr, "Fire", {100, 100, 120, 80});
    ButtonLog log(*b);
    Step();
    Down(1, {150, 140});
    Step();
    EXPECT_EQ(log.firstPress, 1);
    EXPECT_EQ(log.held, 1);  // the first frame counts as held
    EXPECT_TRUE(b->isPressed());
    Step(4);
    EXPECT_EQ(log.firstPress, 1);
    EXPECT_EQ(log.held, 5);
    EXPECT_EQ(log.release, 0);
    Up(1, {150, 140});
    Step();
    EXPECT_EQ(log.release, 1);
    EXPECT_EQ(log.click, 1);
    EXPECT_EQ(log.held, 6);  // the release frame is still a held frame
    EXPECT_FALSE(b->isPressed());
    Step(3);
    EXPECT_EQ(log.held, 6);
    EXPECT_EQ(log.release, 1);
}

TEST_F(Buttons, SlidingOffKeepsHoldingButReleasingOutsideIsNoClick) {
    Button* b = AddButton(nullptr, "Fire", {100, 100, 120, 80});
    ButtonLog log(*b);
    Step();
    Down(1, {150, 140});
    Step();
    Move(1, {400, 400});
    Step(2);
    // One held frame from the press and two more with the finger outside: leaving the box does not
    // end the hold.
    EXPECT_EQ(log.held, 3);
    Up(1, {400, 400});
    Step();
    EXPECT_EQ(log.release, 1);
    EXPECT_EQ(log.click, 0);

    // Sliding back on before letting go is a click.
    Down(2, {150, 140});
    Step();
    Move(2, {400, 400});
    Step();
    Move(2, {160, 150});
    // No step runs between the move and the lift, so the click has to be judged by where the
    // finger ends up, not by where the last frame saw it.
    Up(2, {160, 150});
    Step();
    EXPECT_EQ(log.click, 1);
}

TEST_F(Buttons, AQuickTapBetweenTwoFramesIsAFullPress) {
    Button* b = AddButton(nullptr, "B", {0, 0, 100, 100});
    ButtonLog log(*b);
    Step();
    // Both events arrive before the step, so one frame must deliver press, release and click.
    // Looking only at the finger's state once per frame would miss the tap.
    Down(3, {50, 50});
    Up(3, {50, 50});
    Step();
    EXPECT_EQ(log.firstPress, 1);
    EXPECT_EQ(log.release, 1);
    EXPECT_EQ(log.click, 1);
}

TEST_F(Buttons, NotInteractableBlocksTheTouchButDoesNothing) {
    Button* behind = AddButton(nullptr, "Behind", {0, 0, 300, 300});
    Button* front = AddButton(nullptr, "Front", {50, 50, 100, 100});
    ButtonLog back(*behind), log(*front);
    front->interactable = false;
    Step();
    Down(1, {100, 100});
    Step();
    Up(1, {100, 100});
    Step();
    // The sum also covers the button behind: the disabled one in front absorbs the touch instead
    // of passing it on.
    EXPECT_EQ(log.firstPress + log.click + back.firstPress + back.click, 0);

    // The same through a canvas group above the button.
    front->interactable = true;
    front->entity()->AddComponent<CanvasGroup>()->interactable = false;
    Down(1, {100, 100});
    Step();
    Up(1, {100, 100});
    Step();
    EXPECT_EQ(log.firstPress + back.firstPress, 0);
}

TEST_F(Buttons, HidingAHeldButtonReleasesIt) {
    Button* b = AddButton(nullptr, "B", {0, 0, 100, 100});
    ButtonLog log(*b);
    Step();
    Down(1, {50, 50});
    Step();
    b->entity()->SetActive(false);
    // No step has run since SetActive, so the release is raised by the deactivation itself. The
    // later lift must not add a second one.
    EXPECT_EQ(log.release, 1);
    EXPECT_EQ(log.click, 0);
    Up(1, {50, 50});
    Step();
    EXPECT_EQ(log.release, 1);
}

TEST_F(Buttons, PressedLookTintsItsImage) {
    Button* b = AddButton(nullptr, "B", {0, 0, 100, 100});
    auto* img = b->GetComponent<Image>();
    Step();
    EXPECT_EQ(img->tint, b->normalColor);
    Down(1, {50, 50});
    Step();
    EXPECT_EQ(img->tint, b->pressedColor);
    Up(1, {50, 50});
    Step();
    EXPECT_EQ(img->tint, b->normalColor);
    b->interactable = false;
    Step();
    EXPECT_EQ(img->tint, b->disabledColor);
}

TEST_F(Buttons, InputButtonIsHeldWhileTheScreenButtonIs) {
    Button* b = AddButton(nullptr, "Dash", {0, 0, 100, 100});
    b->inputButton = "Dash";
    Step();
    Down(1, {50, 50});
    Step();
    EXPECT_TRUE(input().GetButtonDown("Dash"));  // in the same frame as the touch
    Step();
    EXPECT_TRUE(input().GetButton("Dash"));
    EXPECT_FALSE(input().GetButtonDown("Dash"));
    Up(1, {50, 50});
    Step();
    EXPECT_TRUE(input().GetButtonUp("Dash"));
    EXPECT_FALSE(input().GetButton("Dash"));
    Step();
    EXPECT_FALSE(input().GetButtonUp("Dash"));
    // The touch drives only the input button named on the widget, not "Fire".
    EXPECT_FALSE(input().GetButton("Fire"));
}

TEST_F(Buttons, MouseOnAButtonIsNotTheGamesFire) {
    AddButton(nullptr, "B", {0, 0, 100, 100});
    Step();
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 50;
    down.button.y = 50;
    input().HandleEvent(down);
    Step();
    EXPECT_FALSE(input().GetButton("Fire"));
    // Now a press at x = 600, outside the 100-wide button. The release is copied from it and moved
    // back to x = 50, where the first press happened.
    down.button.x = 600;
    SDL_Event up = down;
    up.type = SDL_MOUSEBUTTONUP;
    up.button.x = 50;
    // The release goes in first, so that the second press counts as a new one. Both reach the same
    // frame.
    input().HandleEvent(up);
    input().HandleEvent(down);
    Step();
    EXPECT_TRUE(input().GetButtonDown("Fire"));
}

}  // namespace
}  // namespace ff::test
