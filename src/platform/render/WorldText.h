#pragma once
/// A text in the world (speech bubbles, damage numbers): drawn at its entity's position, centred on
/// it by its anchor, sized in world units so it zooms with the camera, sorted like any drawable.
#include <string>

#include "platform/render/Drawable.h"
#include "platform/render/TextStyle.h"

namespace ff {

class WorldText : public Drawable {
public:
    std::string text;
    float fontSize = 0.5f;         // line height, world units
    Color color = Color::White();
    float outline = 0.f;           // world units; 0: none
    Color outlineColor = Color::Black();
    float wrapWidth = 0.f;         // world units; 0: no wrapping
    /// Which point of the text sits on the entity: MiddleCenter centres it.
    TextAnchor anchor = TextAnchor::MiddleCenter;

    bool WorldBounds(Rect& out) const override;
    void Draw(Renderer& renderer, const CameraView& view) override;
};

}  // namespace ff
