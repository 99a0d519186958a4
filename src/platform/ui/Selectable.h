#pragma once
/// Base of the widgets a player works (buttons, toggles, sliders, scrollbars): whether it reacts,
/// and its look per state, a tint of its target graphic (and, for buttons, a pressed sprite).
/// The target graphic belongs to its own entity; the selectable only tints it.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"

namespace ff {

class Selectable : public Component {
public:
    bool interactable = true;
    /// Null: the graphic on the selectable's own entity.
    Ref<Graphic> targetGraphic;
    Color normalColor = Color::White();
    Color pressedColor{0.75f, 0.75f, 0.75f, 1.f};
    Color disabledColor{0.6f, 0.6f, 0.6f, 0.55f};
    /// Shown on the target image while pressed; null keeps the sprite.
    const Sprite* pressedSprite = nullptr;

    /// Its own flag and every canvas group above it allow it.
    bool IsInteractable() const;
    bool isPressed() const { return pressed_; }

    void LateUpdate() override { ApplyLook(); }
    void OnEnable() override { ApplyLook(); }

protected:
    void SetPressed(bool on) {
        pressed_ = on;
        ApplyLook();
    }
    Graphic* Target() const;
    void ApplyLook();
    bool pressed_ = false;

private:
    const Sprite* normalSprite_ = nullptr;
    bool swapped_ = false;
};

}  // namespace ff
