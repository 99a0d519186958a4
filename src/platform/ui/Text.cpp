/*
 * Measures a label for layout and draws it in its box. Measuring works in canvas units and is
 * cached by text and style, while drawing scales the font and outline by the given factor.
 */
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Renderer.h"

namespace ff {

Vec2 Text::PreferredSize(Renderer* renderer, float wrapWidth) {
    if (measuredSize_ == fontSize && measuredWrap_ == wrapWidth && measuredBold_ == bold &&
        measuredOutline_ == outline && measuredText_ == text)
        return measured_;
    // The cache keys stay untouched here, so the next call with a renderer still measures.
    if (!renderer) return measured_;
    TextStyle style;
    style.size = std::max(1, fontSize);
    style.bold = bold;
    style.outline = outline;
    style.wrapWidth = wrapWidth;
    // Empty text has no width but keeps the height of one font size.
    measured_ = text.empty() ? Vec2{0, float(style.size)} : renderer->MeasureText(text, style);
    measuredText_ = text;
    measuredSize_ = fontSize;
    measuredWrap_ = wrapWidth;
    measuredBold_ = bold;
    measuredOutline_ = outline;
    return measured_;
}

void Text::DrawGraphic(Renderer& renderer, const Rect& screen, float alpha, float scale) {
    if (text.empty()) return;
    TextStyle style;
    style.size = std::max(1, int(std::lround(fontSize * scale)));
    Color c = FinalColor(1.f);
    style.color = c;
    // A thin outline does not round away: 1 at scale 0.4 is drawn as 1, while 0 stays none.
    style.outline = outline > 0 ? std::max(1, int(std::lround(outline * scale))) : 0;
    style.outlineColor = outlineColor;
    style.bold = bold;
    style.anchor = alignment;
    style.wrapWidth = wrap ? screen.w : 0.f;
    renderer.DrawTextInBox(text, style, screen, alpha);
}

}  // namespace ff
