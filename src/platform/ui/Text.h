#pragma once
/// A label: UTF-8 text (Chinese and Latin alike) in the element's rectangle, with a font size in
/// canvas units, colour, outline, alignment and wrapping at the rectangle's width. Its preferred
/// size (for `ContentSizeFitter` and layout groups) is measured by the renderer and cached until
/// the text or its style changes. Labels let touches through unless `raycastTarget` is set.
#include <string>

#include "platform/render/TextStyle.h"
#include "platform/ui/Graphic.h"

namespace ff {

class Text : public Graphic {
public:
    Text() { raycastTarget = false; }

    std::string text;
    int fontSize = 24;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    int outline = 0;
    Color outlineColor = Color::Black();
    bool bold = false;

    /// The size the text takes, canvas units; `wrapWidth` 0 for one line per paragraph.
    /// Without a renderer (nothing to measure with) the last measured size.
    Vec2 PreferredSize(Renderer* renderer, float wrapWidth);
    void DrawGraphic(Renderer& renderer, const Rect& screen, float alpha, float scale) override;

private:
    std::string measuredText_;
    int measuredSize_ = -1;
    float measuredWrap_ = -1.f;
    bool measuredBold_ = false;
    int measuredOutline_ = 0;
    Vec2 measured_;
};

}  // namespace ff
