#pragma once
/// A value between `minValue` and `maxValue` set by pressing or dragging along its track. The
/// fill and handle rectangles (children it does not own) are re-anchored to show the value; the
/// track is the handle's parent (else the fill's parent, else the slider itself).
#include "platform/core/Object.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiDirection.h"
#include "platform/ui/UiSignal.h"

namespace ff {

class Slider : public Selectable, public PointerHandler {
public:
    UiDirection direction = UiDirection::LeftToRight;
    float minValue = 0.f;
    float maxValue = 1.f;
    bool wholeNumbers = false;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    UiSignal<float> onValueChanged;

    float value() const { return value_; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float normalizedValue() const;
    void SetNormalizedValue(float n) { SetValue(minValue + (maxValue - minValue) * Clamp01(n)); }

    bool KeepsPointer() const override { return true; }
    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerHeld(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    void OnEnable() override;

private:
    void Set(float v, bool notify);
    void FollowPointer(Vec2 screen);
    void UpdateVisuals();
    const RectTransform* Track() const;
    float value_ = 0.f;
    int64_t pointer_ = 0;
};

}  // namespace ff
