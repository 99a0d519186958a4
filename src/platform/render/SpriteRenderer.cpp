/*
 * Places a sprite's four corners in the world from its entity's transform, then uses them for
 * culling bounds or for drawing. WorldBounds and Draw share WorldCorners, so both see the same
 * shape.
 */
#include "platform/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Entity.h"
#include "platform/render/Renderer.h"

namespace ff {

namespace {

/// The sprite's corners in the world: top-left, top-right, bottom-right, bottom-left of the picture.
void WorldCorners(const Entity& e, const Sprite& s, bool flipX, bool flipY, Vec2 (&out)[4]) {
    // A 16 x 32 sprite at 16 texels per unit is 1 x 2 units; with pivot (0.5, 0) it spans x
    // -0.5..0.5 and y 0..2 around the position.
    Vec2 size = s.WorldSize();
    float l = -s.pivot.x * size.x, r = (1.f - s.pivot.x) * size.x;
    float b = -s.pivot.y * size.y, t = (1.f - s.pivot.y) * size.y;
    // Negating the edges mirrors about the pivot, and the corners keep their picture order.
    if (flipX) {
        l = -l;
        r = -r;
    }
    if (flipY) {
        b = -b;
        t = -t;
    }
    const Vec2 local[4] = {{l, t}, {r, t}, {r, b}, {l, b}};
    Vec2 scale = e.lossyScale();
    float rot = e.rotation();
    Vec2 p = e.position();
    for (int i = 0; i < 4; ++i) {
        Vec2 v{local[i].x * scale.x, local[i].y * scale.y};
        out[i] = p + (rot != 0.f ? v.Rotated(rot) : v);
    }
}

}  // namespace

bool SpriteRenderer::WorldBounds(Rect& out) const {
    if (!sprite || !entity()) {
        out = {};
        return true;  // nothing to draw: culled
    }
    Vec2 c[4];
    WorldCorners(*entity(), *sprite, flipX, flipY, c);
    // Mirroring, rotation or negative scale can put any corner outermost.
    float x0 = std::min({c[0].x, c[1].x, c[2].x, c[3].x}), x1 = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
    float y0 = std::min({c[0].y, c[1].y, c[2].y, c[3].y}), y1 = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
    // One texel of margin for the outline.
    float m = 1.f / sprite->pixelsPerUnit;
    out = {x0 - m, y0 - m, x1 - x0 + 2 * m, y1 - y0 + 2 * m};
    return true;
}

void SpriteRenderer::Draw(Renderer& renderer, const CameraView& view) {
    if (!sprite || !entity() || color.a <= 0.f) return;
    Vec2 c[4];
    WorldCorners(*entity(), *sprite, flipX, flipY, c);
    Vec2 s[4];
    for (int i = 0; i < 4; ++i) s[i] = view.WorldToScreen(c[i]);
    // Tests for a level top edge and an upright left edge; a quarter turn fails this and keeps
    // fractional corners.
    if (std::fabs(s[0].y - s[1].y) < 1e-3f && std::fabs(s[0].x - s[3].x) < 1e-3f) {
        // Axis-aligned: whole pixels, so neighbouring sprites and tiles meet without seams.
        for (auto& v : s) v = {std::round(v.x), std::round(v.y)};
    }
    renderer.DrawSpriteQuad(*sprite, s, color, &material_);
}

}  // namespace ff
