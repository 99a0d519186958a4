/*
 * Draws a rectangle of the interface as a flat colour, a stretched sprite, a nine-slice or a
 * partial fill. Each draw first settles which sprite to use, then the final colour, and leaves
 * early when nothing would show. Fills are tested before the no-sprite case, so a bar or dial also
 * works with colour alone. Straight fills cut the rectangle and the sprite alike, while radial
 * ones build a triangle fan.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteLibrary.h"

namespace ff {

namespace {

constexpr float kPi = 3.14159265358979f;

/// Where a ray from the rectangle's centre at `degrees` (screen angle: 0 right, 90 down) leaves it.
Vec2 EdgePoint(const Rect& r, float degrees) {
    float a = degrees * kPi / 180.f;
    Vec2 d{std::cos(a), std::sin(a)};
    float hw = r.w * 0.5f, hh = r.h * 0.5f;
    // A ray almost parallel to an axis never meets that pair of sides; the huge distance avoids
    // dividing by zero and lets the other axis win.
    float tx = std::fabs(d.x) > 1e-6f ? hw / std::fabs(d.x) : 1e30f;
    float ty = std::fabs(d.y) > 1e-6f ? hh / std::fabs(d.y) : 1e30f;
    // The nearer side is where the ray leaves. For a 200x100 rectangle at 45 degrees, tx is about
    // 141 and ty about 71, so the point lies 50 right of and 50 below the centre, on the bottom
    // edge.
    float t = std::min(tx, ty);
    return {r.x + hw + d.x * t, r.y + hh + d.y * t};
}

float StartAngle(int origin) {
    switch (Image::Origin360(origin)) {
        case Image::Origin360::Bottom: return 90.f;
        case Image::Origin360::Right: return 0.f;
        case Image::Origin360::Top: return -90.f;
        case Image::Origin360::Left: return 180.f;
    }
    // Reached when the number matches no origin; the fill then starts at the bottom.
    return 90.f;
}

}  // namespace

const Sprite* Image::Resolve() {
    if (sprite || spriteName.empty()) return sprite;
    if (!lookedUp_ && entity()) {
        // Set before the search, so a name that is not found is searched for once rather than on
        // every draw. Without an entity the flag stays false and a later draw tries again.
        lookedUp_ = true;
        sprite = engine().Service<SpriteLibrary>().Find(spriteName);  // logged by the library if missing
    }
    return sprite;
}

void Image::DrawGraphic(Renderer& renderer, const Rect& screen, float alpha, float scale) {
    const Sprite* s = Resolve();
    Color c = FinalColor(alpha);
    // The size test also protects DrawRadial, which divides by the width and height.
    if (c.a <= 0.001f || screen.w <= 0 || screen.h <= 0) return;

    if (type == Type::Filled) {
        float f = Clamp01(fillAmount);
        if (f <= 0.f) return;
        if (fillMethod == FillMethod::Radial360) {
            DrawRadial(renderer, s, screen, c);
            return;
        }
        // Both rectangles are cut by the same fraction, so the sprite is revealed, not squeezed.
        // At 0.25 from the right of a 200-wide element, uv covers 0.75 to 1 and dst starts 150 in,
        // 50 wide.
        Rect uv{0, 0, 1, 1}, dst = screen;
        if (fillMethod == FillMethod::Horizontal) {
            uv.w = f;
            dst.w = screen.w * f;
            if (fillOrigin == 1) {
                uv.x = 1.f - f;
                dst.x = screen.x + screen.w * (1.f - f);
            }
        } else {
            uv.h = f;
            dst.h = screen.h * f;
            // With y down, growing from the bottom means moving the top edge: at 0.25 of a height
            // of 80, dst starts 60 down and is 20 high.
            if (fillOrigin == 0) {  // from the bottom up
                uv.y = 1.f - f;
                dst.y = screen.y + screen.h * (1.f - f);
            }
        }
        if (s) renderer.DrawSpritePart(*s, uv, dst, c);
        else renderer.FillRect(dst, c);
        return;
    }
    if (!s) {
        renderer.FillRect(screen, c);
        return;
    }
    if (type == Type::Sliced && sliceBorder > 0) {
        DrawSliced(renderer, *s, screen, c, scale);
        return;
    }
    Rect dst = screen;
    if (preserveAspect && s->rect.w > 0 && s->rect.h > 0) {
        // The smaller ratio makes the whole sprite fit. A 64x32 sprite in 100x100 gets k = 1.5625,
        // so it is drawn 100x50 with 25 free above and below.
        float k = std::min(screen.w / float(s->rect.w), screen.h / float(s->rect.h));
        dst.w = s->rect.w * k;
        dst.h = s->rect.h * k;
        dst.x = screen.x + (screen.w - dst.w) * 0.5f;
        dst.y = screen.y + (screen.h - dst.h) * 0.5f;
    }
    renderer.DrawSprite(*s, dst, c);
}

void Image::DrawRadial(Renderer& renderer, const Sprite* s, const Rect& r, Color c) {
    float f = Clamp01(fillAmount);
    float dir = fillClockwise ? 1.f : -1.f;  // screen angles grow clockwise (y down)
    float start = StartAngle(fillOrigin);
    float sweep = f * 360.f;

    // The fan: the centre, the start edge point, every corner swept past, the end edge point.
    std::array<float, 6> angles{};
    int n = 0;
    angles[size_t(n++)] = 0.f;
    std::array<float, 4> corners{};
    // Angle from the centre to the bottom-right corner, 45 for a square; the other three corners
    // follow by symmetry.
    float ca = std::atan2(r.h * 0.5f, r.w * 0.5f) * 180.f / kPi;
    float raw[4] = {ca, 180.f - ca, 180.f + ca, 360.f - ca};  // bottom-right, bottom-left, top-left, top-right
    int nc = 0;
    for (float a : raw) {
        // Degrees travelled from the start in the fill's direction. Adding 720 keeps fmod's input
        // positive: for a square filled clockwise from the bottom, the bottom-right corner gives
        // 45 - 90 + 720 = 675, hence 315.
        float rel = std::fmod((a - start) * dir + 720.f, 360.f);
        // Corners lying on the start or end edge are left out, as they would only add empty
        // triangles.
        if (rel > 1e-4f && rel < sweep - 1e-4f) corners[size_t(nc++)] = rel;
    }
    // The fan needs its corners in sweep order, which depends on the start and direction.
    for (int i = 1; i < nc; ++i)  // at most four: insertion sort
        for (int j = i; j > 0 && corners[size_t(j - 1)] > corners[size_t(j)]; --j)
            std::swap(corners[size_t(j - 1)], corners[size_t(j)]);
    for (int i = 0; i < nc; ++i) angles[size_t(n++)] = corners[size_t(i)];
    angles[size_t(n++)] = sweep;

    // Sized for a full turn: the centre plus six edge points, and five triangles. A new kind of
    // point needs larger arrays.
    std::array<Vertex2D, 7> v{};
    std::array<int, 15> idx{};
    Vec2 centre{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
    v[0] = {centre, c, {0.5f, 0.5f}};
    for (int i = 0; i < n; ++i) {
        Vec2 p = EdgePoint(r, start + dir * angles[size_t(i)]);
        // Texture coordinates follow the point's place in the rectangle, so the sprite stays still
        // as the fill grows.
        v[size_t(i + 1)] = {p, c, {(p.x - r.x) / r.w, (p.y - r.y) / r.h}};
    }
    int tri = 0;
    // Edge point i is vertex i + 1, and n points make n - 1 triangles. Half a square from the
    // bottom has points at 0, 45, 135 and 180 degrees, so three triangles.
    for (int i = 1; i < n; ++i) {
        idx[size_t(tri * 3)] = 0;
        idx[size_t(tri * 3 + 1)] = i;
        idx[size_t(tri * 3 + 2)] = i + 1;
        ++tri;
    }
    renderer.DrawGeometry(s, std::span<const Vertex2D>(v.data(), size_t(n + 1)),
                          std::span<const int>(idx.data(), size_t(tri * 3)));
}

void Image::DrawSliced(Renderer& renderer, const Sprite& s, const Rect& r, Color c, float scale) {
    float bu = sliceBorder / float(std::max(1, s.rect.w)), bv = sliceBorder / float(std::max(1, s.rect.h));
    float b = sliceBorder * slicePixelScale * scale;
    // Opposite borders may meet but not overlap: a border of 40 in a width of 60 becomes 30 on
    // each side, leaving a middle column of no width, which the loop skips.
    float bx = std::min(b, r.w * 0.5f), by = std::min(b, r.h * 0.5f);
    float xs[4] = {r.x, r.x + bx, r.x + r.w - bx, r.x + r.w};
    float ys[4] = {r.y, r.y + by, r.y + r.h - by, r.y + r.h};
    float us[4] = {0, bu, 1 - bu, 1};
    float vs[4] = {0, bv, 1 - bv, 1};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            Rect dst{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
            if (dst.w <= 0 || dst.h <= 0) continue;
            renderer.DrawSpritePart(s, {us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]}, dst, c);
        }
}

}  // namespace ff
