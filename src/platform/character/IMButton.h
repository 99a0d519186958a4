#pragma once
/// One named button of the input manager: its state this frame (off, just down, held, just up)
/// and the actions that set it. The manager reads the input service each frame and calls the
/// button's down, pressed and up triggers; on-screen buttons call the same triggers. A state set
/// in one frame moves on in the next: down becomes pressed, up becomes off. The input manager
/// owns its buttons.
#include <functional>
#include <string>

#include "platform/input/Input.h"

namespace ff {

class InputManager;

class IMButton {
public:
    enum class ButtonStates { Off, ButtonDown, ButtonPressed, ButtonUp };
    using Action = std::function<void()>;

    /// `inputName` is the input service's button it mirrors ("" for none: on-screen only).
    IMButton(InputManager& owner, std::string playerID, std::string buttonID, Action down, Action pressed,
             Action up, std::string inputName);

    const std::string& playerID() const { return playerID_; }
    const std::string& buttonID() const { return buttonID_; }
    const std::string& inputName() const { return inputName_; }

    /// This frame's state.
    ButtonStates State() const;
    bool IsDown() const { return State() == ButtonStates::ButtonDown; }
    /// Down this frame or held since.
    bool IsHeld() const;
    bool IsUp() const { return State() == ButtonStates::ButtonUp; }

    /// Run the button's actions (or, without one, set the state directly).
    void TriggerButtonDown();
    void TriggerButtonPressed();
    void TriggerButtonUp();
    /// What the actions do: the state for this frame.
    void SetState(ButtonStates state);
    /// Presses counted since creation: a reader that compares it with the count it last saw
    /// never misses a press, whichever runs first in a frame, it or whoever pressed.
    unsigned pressCount() const { return pressCount_; }

private:
    friend class InputManager;
    /// Moves last frame's down and up on; taps (down and up before a frame) come out as an up.
    void Advance(long frame);
    void ReadInput(const Input& input);

    InputManager& owner_;
    std::string playerID_, buttonID_, inputName_;
    Action down_, pressed_, up_;
    Input::ButtonId inputId_ = -1;
    ButtonStates state_ = ButtonStates::Off;
    long stateFrame_ = -1;
    bool upAfterDown_ = false;
    unsigned pressCount_ = 0;
};

}  // namespace ff
