#pragma once
/// An on-screen stick drawn as two images, a base and a knob (children of the joystick entity,
/// not owned). A fixed joystick stays put and is worked by pressing its base; a floating one
/// waits in its zone (the joystick's own rectangle, usually a large invisible image) and jumps to
/// where the finger lands (a mouse click never moves it: on a desktop the click fires). The knob follows the finger up to `radius` from the centre; inside the
/// dead zone the direction is zero, beyond it the length is rescaled to run from 0 to 1.
/// On release the knob springs back and a floating base returns to its rest place.
///
/// Every frame, before the scene's updates, it raises its direction on the engine's event bus
/// (`FixedJoystickEvent` or `FloatingJoystickEvent` by its mode) and, with `feedsInput`, sets it
/// as `Input`'s virtual movement. Directions are +y up.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"

namespace ff {

class OnScreenJoystick : public Component, public PointerHandler {
public:
    enum class Mode { Fixed, Floating };

    Mode mode = Mode::Floating;
    /// How far the knob travels from the centre, canvas units.
    float radius = 80.f;
    /// Fraction of the radius that reads as no direction.
    float deadZone = 0.2f;
    Ref<RectTransform> background;
    Ref<RectTransform> knob;
    bool feedsInput = true;
    /// Alpha of the images while nobody touches the stick (1 while touched).
    float idleAlpha = 0.6f;

    Vec2 direction() const { return direction_; }
    bool held() const { return held_; }

    bool KeepsPointer() const override { return true; }
    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerHeld(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    /// Raises this frame's direction (the interface's event system calls it once a frame).
    void Report();

private:
    Vec2 Centre() const;
    void Follow(Vec2 screen);
    void Reset();
    void SetAlpha(float a);

    Vec2 direction_;
    Vec2 centre_;  // canvas units, where the stick is centred while held
    bool held_ = false;
    bool fedInput_ = false;  // Input was fed last frame
    int64_t pointer_ = 0;
    Vec2 restPosition_;
    bool restKnown_ = false;
};

}  // namespace ff
