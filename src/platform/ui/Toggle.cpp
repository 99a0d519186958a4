/*
 * Flips a switch on a completed click and keeps the toggles of a group exclusive. A release over
 * the toggle goes through `Set`, which updates the state and the check mark, switches off the
 * group's others when turning on, and then notifies.
 */
#include "platform/ui/Toggle.h"

#include <algorithm>

#include "platform/ui/ToggleGroup.h"

namespace ff {

void Toggle::SetGroup(ToggleGroup* g) {
    if (ToggleGroup* old = group_.get()) old->Leave(this);
    group_ = g;
    if (g) {
        g->Join(this);
        if (isOn_) g->TurnOthersOff(this);
    }
}

// The state is stored before the others are switched off. Their listeners run before this toggle's
// own, and run even when `notify` is false.
void Toggle::Set(bool on, bool notify) {
    if (on == isOn_) return;
    isOn_ = on;
    ShowGraphic();
    if (on)
        if (ToggleGroup* g = group_.get()) g->TurnOthersOff(this);
    if (notify) onValueChanged.Invoke(on);
}

void Toggle::OnPointerDown(const PointerEvent& e) {
    if (pressed_ || !IsInteractable()) return;
    pointer_ = e.pointerId;
    SetPressed(true);
}

void Toggle::OnPointerUp(const PointerEvent& e) {
    if (!pressed_ || e.pointerId != pointer_) return;
    // Released before the checks below, so a press that is cancelled or ends outside does not
    // leave the toggle looking pressed.
    SetPressed(false);
    if (!e.over || e.cancelled || !IsInteractable()) return;
    ToggleGroup* g = group_.get();
    // Holds back clicks only; `SetIsOn(false)` from code can still leave the group with none on.
    if (isOn_ && g && !g->allowSwitchOff) return;
    SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
    ShowGraphic();
    Selectable::OnEnable();
}

void Toggle::OnDestroy() {
    if (ToggleGroup* g = group_.get()) g->Leave(this);
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.get()) g->SetEnabled(isOn_);
}

Toggle* ToggleGroup::ActiveToggle() const {
    for (const auto& t : toggles_)
        if (t && t->isOn()) return t.get();
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff() {
    for (auto& t : toggles_)
        if (t) t->SetIsOn(false);
}

void ToggleGroup::Join(Toggle* t) {
    for (auto& r : toggles_)
        if (r == t) return;
    toggles_.push_back(t);
}

void ToggleGroup::Leave(Toggle* t) {
    // Handles that have gone null are swept out along with `t`.
    std::erase_if(toggles_, [t](const Ref<Toggle>& r) { return !r || r == t; });
}

void ToggleGroup::TurnOthersOff(Toggle* on) {
    // A listener may change the group; walk a snapshot of the count.
    for (size_t i = 0; i < toggles_.size(); ++i) {
        Toggle* t = toggles_[i].get();
        if (t && t != on) t->SetIsOn(false);
    }
}

}  // namespace ff
