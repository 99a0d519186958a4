/*
 * Turns a scroll position and a visible fraction into the handle's anchors, and pointer presses
 * back into a position. A press records the pointer and the grab offset, held events turn the
 * pointer's track t into a value, and `Set` clamps it, redraws and then notifies.
 */
#include "platform/ui/Scrollbar.h"

#include "platform/core/Entity.h"

namespace ff {

void Scrollbar::SetSize(float s) {
    size_ = Clamp01(s);
    UpdateVisuals();
}

void Scrollbar::Set(float v, bool notify) {
    v = Clamp01(v);
    if (v == value_) return;
    value_ = v;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

float Scrollbar::PointerT(Vec2 screen) const {
    const RectTransform* track = GetComponent<RectTransform>();
    return track ? AlongTrack(direction, track->ScreenToNormalized(screen)) : 0.f;
}

void Scrollbar::OnPointerDown(const PointerEvent& e) {
    if (pressed_ || !IsInteractable()) return;
    pointer_ = e.pointerId;
    SetPressed(true);
    float t = PointerT(e.position);
    // The handle's start travels only over the uncovered 1 - size: value 0.5 with size 0.2 covers
    // 0.4..0.6.
    float start = value_ * (1.f - size_);
    if (t >= start && t <= start + size_) {
        grab_ = t - start;  // took the handle: keep where it was held
    } else {
        grab_ = size_ * 0.5f;  // beside it: centre the handle under the pointer
        // Works only because the pointer and the pressed flag are already set; `OnPointerHeld`
        // checks both.
        OnPointerHeld(e);
    }
}

void Scrollbar::OnPointerHeld(const PointerEvent& e) {
    if (!pressed_ || e.pointerId != pointer_ || !IsInteractable()) return;
    float room = 1.f - size_;
    if (room <= 0.f) return;
    // Held 0.05 into a handle of size 0.2, a pointer at 0.65 gives 0.6 / 0.8 = 0.75.
    SetValue((PointerT(e.position) - grab_) / room);
}

void Scrollbar::OnPointerUp(const PointerEvent& e) {
    if (pressed_ && e.pointerId == pointer_) SetPressed(false);
}

void Scrollbar::OnEnable() {
    UpdateVisuals();
    Selectable::OnEnable();
}

void Scrollbar::UpdateVisuals() {
    RectTransform* h = handleRect.get();
    if (!h) return;
    float start = value_ * (1.f - size_);
    SpanTrack(*h, direction, start, start + size_);
    h->sizeDelta = {};
    h->anchoredPosition = {};
}

}  // namespace ff
