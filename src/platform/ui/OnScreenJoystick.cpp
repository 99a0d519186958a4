#include "platform/ui/OnScreenJoystick.h"

#include "platform/input/Pointer.h"

#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/JoystickEvents.h"
#include "platform/ui/UiSystem.h"

namespace ff {

namespace {
Vec2 CentreOf(const Rect& r) { return {r.x + r.w * 0.5f, r.y + r.h * 0.5f}; }
}  // namespace

void OnScreenJoystick::Start() {
    if (RectTransform* bg = background.get()) {
        restPosition_ = bg->anchoredPosition;
        restKnown_ = true;
    }
    SetAlpha(idleAlpha);
}

void OnScreenJoystick::OnEnable() { scene()->System<UiSystem>().Add(this); }

void OnScreenJoystick::OnDisable() {
    if (Scene* s = scene()) s->System<UiSystem>().Remove(this);
    Reset();
    // A hidden stick must not leave the player walking.
    if (feedsInput)
        if (auto* input = engine().FindService<Input>()) input->SetVirtualMovement({});
}

void OnScreenJoystick::OnPointerDown(const PointerEvent& e) {
    if (held_) return;  // a second finger on the stick is ignored
    // A mouse click aims and fires; only a finger may pull the floating stick to it.
    if (mode == Mode::Floating && e.pointerId == PointerState::kMouse) return;
    RectTransform* bg = background.get();
    Canvas* canvas = bg ? bg->canvas() : nullptr;
    if (!bg || !canvas) return;
    held_ = true;
    pointer_ = e.pointerId;
    // Where the finger landed: it may have moved on before the frame saw it.
    Vec2 at = canvas->ScreenToCanvas(e.pressPosition);
    if (mode == Mode::Floating) {
        if (!restKnown_) {
            restPosition_ = bg->anchoredPosition;
            restKnown_ = true;
        }
        bg->anchoredPosition += at - CentreOf(bg->rect());
        centre_ = at;
    } else {
        centre_ = CentreOf(bg->rect());
    }
    SetAlpha(1.f);
    Follow(e.position);
}

void OnScreenJoystick::OnPointerHeld(const PointerEvent& e) {
    if (held_ && e.pointerId == pointer_) Follow(e.position);
}

void OnScreenJoystick::OnPointerUp(const PointerEvent& e) {
    if (held_ && e.pointerId == pointer_) Reset();
}

void OnScreenJoystick::Follow(Vec2 screen) {
    RectTransform* bg = background.get();
    Canvas* canvas = bg ? bg->canvas() : nullptr;
    if (!canvas) return;
    Vec2 offset = canvas->ScreenToCanvas(screen) - centre_;
    float len = offset.Length();
    if (radius > 0 && len > radius) offset = offset * (radius / len);
    if (RectTransform* k = knob.get()) k->anchoredPosition = offset;
    Vec2 raw = radius > 0 ? offset / radius : Vec2{};
    float mag = raw.Length();
    float dz = Clamp(deadZone, 0.f, 0.99f);
    if (mag <= dz) {
        direction_ = {};
        return;
    }
    Vec2 d = raw * (((mag - dz) / (1.f - dz)) / mag);
    direction_ = {d.x, -d.y};  // the screen grows down, the world up
}

void OnScreenJoystick::Reset() {
    held_ = false;
    direction_ = {};
    if (RectTransform* k = knob.get()) k->anchoredPosition = {};
    if (mode == Mode::Floating && restKnown_)
        if (RectTransform* bg = background.get()) bg->anchoredPosition = restPosition_;
    SetAlpha(idleAlpha);
}

void OnScreenJoystick::SetAlpha(float a) {
    for (const Ref<RectTransform>* part : {&background, &knob})
        if (RectTransform* rt = part->get())
            if (auto* g = rt->GetComponent<Graphic>()) g->tint.a = a;
}

void OnScreenJoystick::Report() {
    if (mode == Mode::Fixed)
        engine().events().Raise(FixedJoystickEvent{direction_});
    else
        engine().events().Raise(FloatingJoystickEvent{direction_});
    // Input hears the stick while a finger holds it and once when it lets go, so an idle stick
    // does not override other sources of the virtual movement (a test, the autoplay pilot).
    if (feedsInput && (held_ || fedInput_))
        if (auto* input = engine().FindService<Input>()) input->SetVirtualMovement(direction_);
    fedInput_ = held_;
}

}  // namespace ff
