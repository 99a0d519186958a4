#pragma once
/// The rectangle of an interface element, placed in its parent's rectangle by anchors, a pivot, an
/// anchored position and a size delta. Canvas units, origin top-left, y down: anchor (0, 0) is the
/// parent's top-left corner, (1, 1) its bottom-right.
///
/// The anchors pick a region of the parent (a point when min == max); the element's size is that
/// region's size plus `sizeDelta`; its pivot (0..1 of itself) sits at the region's pivot point
/// moved by `anchoredPosition`. The canvas lays every element out each frame (layout groups and
/// fitters may drive sizes and positions) and keeps the result in `rect()`.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace ff {

class Canvas;

class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100.f, 100.f};

    /// The rectangle the anchors give inside `parent`.
    static Rect Compute(const Rect& parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 anchoredPosition,
                        Vec2 sizeDelta);
    Rect Compute(const Rect& parent) const { return Compute(parent, anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta); }

    /// Shorthands for the usual placements.
    void SetAnchors(Vec2 min, Vec2 max) { anchorMin = min; anchorMax = max; }
    /// Fills the parent, inset by `inset` on every side.
    void Stretch(float inset = 0.f);
    /// A fixed size at a point of the parent, the element's same point on it (corner-to-corner).
    void Place(Vec2 anchorAndPivot, Vec2 position, Vec2 size);

    /// The last layout's result, canvas units.
    const Rect& rect() const { return rect_; }
    /// The last layout's result in logical screen pixels.
    Rect screenRect() const;
    /// The canvas that laid it out last; null before its first layout.
    Canvas* canvas() const { return canvas_.get(); }
    /// Screen point -> 0..1 inside the rectangle (y down); outside the rectangle goes past 0..1.
    Vec2 ScreenToNormalized(Vec2 screen) const;
    bool ContainsScreenPoint(Vec2 screen) const { return screenRect().Contains(screen); }

    /// The size a layout group or fitter takes for it (the size delta unless measured).
    Vec2 preferredSize() const { return preferred_; }
    /// `anchoredPosition` as it was when `rect()` was computed (scroll lists reason from both).
    Vec2 layoutAnchoredPosition() const { return laidOutPosition_; }

private:
    friend class Canvas;
    friend class LayoutGroup;
    Rect rect_;
    Ref<Canvas> canvas_;
    Vec2 preferred_;
    bool fitX_ = false, fitY_ = false;  // a ContentSizeFitter sets the size on that axis
    bool driven_ = false;               // a layout group placed it this frame
    Rect drivenRect_;
    Vec2 laidOutPosition_;
};

}  // namespace ff
