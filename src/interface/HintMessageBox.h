#pragma once
/// A modal hint with one button; the game is paused while it is shown. Without an action of its
/// own, the button hides the box and sets the time scale back to 1. The component sits on the
/// box's root entity, which is hidden at creation.
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace ff {

class Text;
class Button;

class HintMessageBox : public Component {
public:
    static inline Ref<HintMessageBox> Instance;

    Ref<Text> showText;
    Ref<Text> buttonText;
    Ref<Button> button;

    /// Shows `message` with a button labelled `buttonContent` running `action` (empty: close).
    /// The button runs only this call's action: those of earlier calls are dropped.
    void Show(const std::string& message, const std::string& buttonContent, std::function<void()> action = {});
    /// Hides the box and sets the time scale back to 1.
    void Close();
    bool IsOpen() const;

    void Awake() override;
    void OnEnable() override;

private:
    int shown_ = 0;  // hints shown so far: Escape tells a follow-up hint from the one it closed
};

}  // namespace ff
