/*
 * Works out a rectangle from anchors, pivot and offsets, and maps the last layout's result to the
 * screen; Stretch and Place change only the inputs, so rect() follows at the next layout.
 */
#include "platform/ui/RectTransform.h"

#include "platform/ui/Canvas.h"

namespace ff {

Rect RectTransform::Compute(const Rect& parent, Vec2 aMin, Vec2 aMax, Vec2 pivot, Vec2 pos, Vec2 sizeDelta) {
    float x0 = parent.x + aMin.x * parent.w, x1 = parent.x + aMax.x * parent.w;
    float y0 = parent.y + aMin.y * parent.h, y1 = parent.y + aMax.y * parent.h;
    float w = (x1 - x0) + sizeDelta.x;
    float h = (y1 - y0) + sizeDelta.y;
    // With a parent at x 0, 200 wide, anchors 0 and 1, pivot 0.5 and sizeDelta -20, px is 100 and
    // the left edge 10.
    float px = x0 + (x1 - x0) * pivot.x + pos.x;
    float py = y0 + (y1 - y0) * pivot.y + pos.y;
    return {px - w * pivot.x, py - h * pivot.y, w, h};
}

void RectTransform::Stretch(float inset) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    anchoredPosition = {};
    sizeDelta = {-2 * inset, -2 * inset};
}

void RectTransform::Place(Vec2 anchorAndPivot, Vec2 position, Vec2 size) {
    anchorMin = anchorMax = pivot = anchorAndPivot;
    anchoredPosition = position;
    sizeDelta = size;
}

Rect RectTransform::screenRect() const {
    Canvas* c = canvas_.get();
    return c ? c->CanvasToScreen(rect_) : rect_;
}

Vec2 RectTransform::ScreenToNormalized(Vec2 screen) const {
    Rect r = screenRect();
    // An empty axis gives 0 rather than dividing by zero.
    return {r.w != 0 ? (screen.x - r.x) / r.w : 0.f, r.h != 0 ? (screen.y - r.y) / r.h : 0.f};
}

}  // namespace ff
