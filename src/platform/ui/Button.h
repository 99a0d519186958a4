#pragma once
/// A touch button. One pointer at a time holds it; while it does, the button reports:
///   onFirstPress  once, when the pointer goes down on it;
///   onHeld        every frame the pointer stays down (the first frame included), even if the
///                 finger slides off: a thumb drifting while it fires keeps firing;
///   onRelease     once, when that pointer lifts (wherever it is), the button is hidden or a
///                 scroll list takes the drag over;
///   onClick       on release only if the pointer is still over the button, not taken over,
///                 and the button is interactable: sliding off and letting go is no click.
/// A button that is not interactable (itself or through a canvas group) blocks touches but does
/// nothing. With `inputButton` set, holding the button holds that named button of `Input`, so
/// on-screen and keyboard controls meet in one place.
#include <string>

#include "platform/ui/PointerHandler.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiSignal.h"

namespace ff {

class Button : public Selectable, public PointerHandler {
public:
    UiSignal<> onFirstPress;
    UiSignal<> onHeld;
    UiSignal<> onRelease;
    UiSignal<> onClick;
    std::string inputButton;

    /// A whole click at once, as a keyboard's or pad's confirm press makes it; nothing when it
    /// does not react.
    void Press();

    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerHeld(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    void OnDisable() override;

private:
    void Let(bool click);
    void HoldInput(bool held);
    int64_t pointer_ = 0;
};

}  // namespace ff
