/*
 * Holds one button's state and the frame it was set in. On each roll the manager calls `Advance`
 * to age a state left from an earlier frame, then, while detection is on, `ReadInput` to apply
 * what the devices report. Asking for the state triggers that roll first if it is still due.
 */
#include "platform/character/IMButton.h"

#include "platform/character/InputManager.h"

namespace ff {

IMButton::IMButton(InputManager& owner, std::string playerID, std::string buttonID, Action down, Action pressed,
                   Action up, std::string inputName)
    : owner_(owner),
      playerID_(std::move(playerID)),
      buttonID_(std::move(buttonID)),
      inputName_(std::move(inputName)),
      down_(std::move(down)),
      pressed_(std::move(pressed)),
      up_(std::move(up)) {}

IMButton::ButtonStates IMButton::State() const {
    owner_.EnsureFrame();
    return state_;
}

bool IMButton::IsHeld() const {
    ButtonStates s = State();
    return s == ButtonStates::ButtonDown || s == ButtonStates::ButtonPressed;
}

void IMButton::TriggerButtonDown() {
    // A custom action replaces the state change, so it has to call `SetState` itself for the
    // button to go down.
    if (down_) down_();
    else SetState(ButtonStates::ButtonDown);
}

void IMButton::TriggerButtonPressed() {
    if (pressed_) pressed_();
    else SetState(ButtonStates::ButtonPressed);
}

void IMButton::TriggerButtonUp() {
    if (up_) up_();
    else SetState(ButtonStates::ButtonUp);
}

void IMButton::SetState(ButtonStates state) {
    if (state == ButtonStates::ButtonDown) ++pressCount_;
    state_ = state;
    stateFrame_ = owner_.frame();
    upAfterDown_ = false;
}

void IMButton::Advance(long frame) {
    // A down set in frame 10 stays down for all of frame 10 and turns pressed in 11; after a tap
    // it turns up in 11 and off in 12.
    if (stateFrame_ >= frame) return;
    if (state_ == ButtonStates::ButtonDown) {
        state_ = upAfterDown_ ? ButtonStates::ButtonUp : ButtonStates::ButtonPressed;
        upAfterDown_ = false;
        stateFrame_ = frame;
    } else if (state_ == ButtonStates::ButtonUp) {
        state_ = ButtonStates::Off;
        stateFrame_ = frame;
    }
}

void IMButton::ReadInput(const Input& input) {
    if (inputId_ < 0) return;
    if (input.GetButtonDown(inputId_)) {
        TriggerButtonDown();
        // Pressed and let go between two frames: down now, up in the next.
        if (input.GetButtonUp(inputId_) && state_ == ButtonStates::ButtonDown) upAfterDown_ = true;
    } else if (input.GetButtonUp(inputId_)) {
        TriggerButtonUp();
    } else if (input.GetButton(inputId_) && state_ == ButtonStates::Off) {
        // Catches a button already held when its down was not seen, as when detection comes back
        // on; this adds no press to the count.
        TriggerButtonPressed();
    }
}

}  // namespace ff
