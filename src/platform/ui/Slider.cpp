/*
 * Keeps a value inside a range and shows it by re-anchoring the fill and handle. Presses and drags
 * go through `FollowPointer`, which maps the screen point to a track fraction and then to a value;
 * `Set` clamps, rounds, redraws and notifies on a change.
 */
#include "platform/ui/Slider.h"

#include <cmath>

#include "platform/core/Entity.h"

namespace ff {

// An empty range gives 0 instead of dividing by zero. A reversed one works: 2.5 in 10..0 is -7.5 /
// -10 = 0.75.
float Slider::normalizedValue() const {
    return maxValue != minValue ? Clamp01((value_ - minValue) / (maxValue - minValue)) : 0.f;
}

void Slider::Set(float v, bool notify) {
    // The bounds are put in order first, since `minValue` may be the larger.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = Clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    if (v == value_) {
        // Redraws even when the value is unchanged, as the range may have moved: 5 is half of
        // 0..10 but a quarter of 0..20.
        UpdateVisuals();
        return;
    }
    value_ = v;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

const RectTransform* Slider::Track() const {
    for (const Ref<RectTransform>* part : {&handleRect, &fillRect})
        if (RectTransform* rt = part->get())
            if (Entity* p = rt->entity()->parent())
                if (auto* track = p->GetComponent<RectTransform>()) return track;
    return GetComponent<RectTransform>();
}

void Slider::FollowPointer(Vec2 screen) {
    const RectTransform* track = Track();
    if (!track) return;
    SetNormalizedValue(AlongTrack(direction, track->ScreenToNormalized(screen)));
}

void Slider::OnPointerDown(const PointerEvent& e) {
    if (pressed_ || !IsInteractable()) return;
    pointer_ = e.pointerId;
    SetPressed(true);
    FollowPointer(e.position);
}

void Slider::OnPointerHeld(const PointerEvent& e) {
    if (!pressed_ || e.pointerId != pointer_ || !IsInteractable()) return;
    FollowPointer(e.position);
}

void Slider::OnPointerUp(const PointerEvent& e) {
    if (pressed_ && e.pointerId == pointer_) SetPressed(false);
}

void Slider::OnEnable() {
    UpdateVisuals();
    Selectable::OnEnable();
}

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    if (RectTransform* fill = fillRect.get()) {
        SpanTrack(*fill, direction, 0.f, n);
        fill->sizeDelta = {};
        fill->anchoredPosition = {};
    }
    if (RectTransform* handle = handleRect.get()) {
        Vec2 keep = handle->sizeDelta;
        // Both anchors meet at n, so the handle's length along the track comes from its
        // `sizeDelta` alone.
        SpanTrack(*handle, direction, n, n);
        // The handle keeps its size along the track and spans the track across it.
        bool horizontal = direction == UiDirection::LeftToRight || direction == UiDirection::RightToLeft;
        handle->sizeDelta = horizontal ? Vec2{keep.x, 0} : Vec2{0, keep.y};
        handle->anchoredPosition = {};
    }
}

}  // namespace ff
