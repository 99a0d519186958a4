/*
 * Turns one pointer's events into press, hold, release and click signals, and mirrors the hold
 * onto a named virtual input button. A held press ends through Let, whichever way it ends.
 */
#include "platform/ui/Button.h"

#include "platform/core/Engine.h"
#include "platform/input/Input.h"

namespace ff {

void Button::OnPointerDown(const PointerEvent& e) {
    if (pressed_ || !IsInteractable()) return;
    pointer_ = e.pointerId;
    SetPressed(true);
    HoldInput(true);
    onFirstPress.Invoke();
}

// Never enters the pressed state, so neither onHeld nor the virtual button takes part.
void Button::Press() {
    if (pressed_ || !IsInteractable()) return;
    onFirstPress.Invoke();
    onRelease.Invoke();
    onClick.Invoke();
}

void Button::OnPointerHeld(const PointerEvent& e) {
    if (!pressed_ || e.pointerId != pointer_) return;
    if (!IsInteractable()) {  // switched off under the finger: the press ends here
        Let(false);
        return;
    }
    onHeld.Invoke();
}

void Button::OnPointerUp(const PointerEvent& e) {
    if (!pressed_ || e.pointerId != pointer_) return;
    Let(e.over && !e.cancelled && IsInteractable());
}

void Button::OnDisable() {
    if (pressed_) Let(false);
    Selectable::OnDisable();
}

// Pressed state and virtual button are dropped before the signals, so listeners already find the
// button up.
void Button::Let(bool click) {
    SetPressed(false);
    HoldInput(false);
    onRelease.Invoke();
    if (click) onClick.Invoke();
}

void Button::HoldInput(bool held) {
    if (inputButton.empty() || !entity()) return;
    if (auto* input = engine().FindService<Input>()) input->SetVirtualButton(inputButton, held);
}

}  // namespace ff
