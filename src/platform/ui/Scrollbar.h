#pragma once
/// A scroll position 0..1 shown by a handle that covers `size` of the track (the visible part of
/// a list). Dragging the handle moves it; pressing the track beside it jumps the handle there.
/// A `ScrollRect` linked to it keeps both in step.
#include "platform/core/Object.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiDirection.h"
#include "platform/ui/UiSignal.h"

namespace ff {

class Scrollbar : public Selectable, public PointerHandler {
public:
    UiDirection direction = UiDirection::TopToBottom;
    /// The handle, a child of the scrollbar's track (not owned).
    Ref<RectTransform> handleRect;
    UiSignal<float> onValueChanged;

    float value() const { return value_; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float size() const { return size_; }
    void SetSize(float s);

    bool KeepsPointer() const override { return true; }
    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerHeld(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    void OnEnable() override;

private:
    void Set(float v, bool notify);
    float PointerT(Vec2 screen) const;
    void UpdateVisuals();
    float value_ = 0.f;
    float size_ = 0.2f;
    float grab_ = 0.f;  // where on the handle it was grabbed, in track t
    int64_t pointer_ = 0;
};

}  // namespace ff
