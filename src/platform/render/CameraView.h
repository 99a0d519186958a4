#pragma once
/// A camera's view for one frame: where it looks in the world and where that lands on the logical
/// screen. Plain value; cameras make one per frame and drawables draw through it.
#include "platform/core/Math.h"

namespace ff {

struct CameraView {
    Vec2 position;                  // world point at the viewport's centre
    float orthographicSize = 6.f;   // half the view height, world units
    Rect viewport;                  // logical screen pixels
    float pixelsPerUnit = 60.f;     // screen pixels per world unit

    /// World point -> logical screen pixel (y down).
    Vec2 WorldToScreen(Vec2 world) const {
        return {viewport.x + viewport.w * 0.5f + (world.x - position.x) * pixelsPerUnit,
                viewport.y + viewport.h * 0.5f - (world.y - position.y) * pixelsPerUnit};
    }
    Vec2 ScreenToWorld(Vec2 screen) const {
        return {position.x + (screen.x - viewport.x - viewport.w * 0.5f) / pixelsPerUnit,
                position.y - (screen.y - viewport.y - viewport.h * 0.5f) / pixelsPerUnit};
    }
    /// The world rectangle the view shows (x, y is its lower-left corner).
    Rect WorldRect() const {
        float hw = viewport.w * 0.5f / pixelsPerUnit, hh = viewport.h * 0.5f / pixelsPerUnit;
        return {position.x - hw, position.y - hh, 2 * hw, 2 * hh};
    }
    /// True if the world rectangle (lower-left x, y) overlaps the view.
    bool Sees(const Rect& world) const {
        Rect v = WorldRect();
        return world.x < v.x + v.w && world.x + world.w > v.x && world.y < v.y + v.h && world.y + world.h > v.y;
    }
};

}  // namespace ff
