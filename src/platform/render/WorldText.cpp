#include "platform/render/WorldText.h"

#include <cmath>

#include "platform/core/Entity.h"
#include "platform/render/Renderer.h"

namespace ff {

bool WorldText::WorldBounds(Rect& out) const {
    if (text.empty() || !entity()) {
        out = {};
        return true;
    }
    // Without a renderer at hand the text's size is unknown; a generous box around the anchor
    // only keeps far-off texts from being drawn.
    float w = wrapWidth > 0 ? wrapWidth : fontSize * float(text.size());
    float h = fontSize * 4.f;
    Vec2 p = entity()->position();
    out = {p.x - w, p.y - h, 2 * w, 2 * h};
    return true;
}

void WorldText::Draw(Renderer& renderer, const CameraView& view) {
    if (text.empty() || !entity() || color.a <= 0.f) return;
    TextStyle st;
    st.size = std::max(1, int(std::lround(fontSize * view.pixelsPerUnit)));
    st.color = color;
    st.outline = outline > 0 ? std::max(1, int(std::lround(outline * view.pixelsPerUnit))) : 0;
    st.outlineColor = outlineColor;
    st.wrapWidth = wrapWidth > 0 ? wrapWidth * view.pixelsPerUnit : 0.f;
    st.anchor = anchor;
    Vec2 size = renderer.MeasureText(text, st);
    Vec2 at = view.WorldToScreen(entity()->position());
    int a = int(anchor);
    at.x -= size.x * 0.5f * float(a % 3);
    at.y -= size.y * 0.5f * float(a / 3);
    renderer.DrawText(text, st, at);
}

}  // namespace ff
