#pragma once
/// Base of what the interface draws in an element's rectangle (images, texts). A graphic needs a
/// `RectTransform` on its entity; the canvas draws it in tree order (later siblings in front) and,
/// when `raycastTarget` is on, tests touches against its rectangle.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace ff {

class Renderer;
class RectTransform;

class Graphic : public Component {
public:
    Color color = Color::White();
    /// Touches stop here (and go to the nearest widget on or above it). A fully transparent graphic
    /// still takes touches: an invisible touch zone is an image of alpha 0.
    bool raycastTarget = true;
    /// Multiplies `color`; the widget that owns the graphic sets it for its pressed and disabled looks.
    Color tint = Color::White();

    RectTransform* rectTransform() const;
    /// color × tint, alpha × `alpha` (the canvas groups' product).
    Color FinalColor(float alpha) const {
        return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a * alpha};
    }
    /// Draws into `screen` (logical pixels); `scale` is screen pixels per canvas unit.
    virtual void DrawGraphic(Renderer& renderer, const Rect& screen, float alpha, float scale) = 0;
};

}  // namespace ff
