#pragma once
/// An on/off switch: a click flips it (inside a group, a click on the toggle that is on does
/// nothing unless the group allows all off). `graphic` (the check mark) shows while on.
/// `onValueChanged` hears every change, from a click or from code, unless set without notice.
#include "platform/core/Object.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiSignal.h"

namespace ff {

class ToggleGroup;

class Toggle : public Selectable, public PointerHandler {
public:
    Ref<Graphic> graphic;
    UiSignal<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }
    ToggleGroup* group() const { return group_.get(); }
    /// Joins a group (null leaves it). Joining while on turns the group's others off.
    void SetGroup(ToggleGroup* g);

    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ShowGraphic();
    bool isOn_ = false;
    Ref<ToggleGroup> group_;
    int64_t pointer_ = 0;
};

}  // namespace ff
