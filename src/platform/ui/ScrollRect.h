#pragma once
/// A scrolling list: its `content` (a child rectangle, often with a layout group and a fitter)
/// moves inside its `viewport` (clipped by a `RectMask2D` there) as a finger drags it, and glides
/// on with inertia after the release. Presses on buttons inside the list still work; once a press
/// moves past the drag threshold the list takes it over and the button lets go without a click.
/// Runs on real time, so it scrolls while the game is paused behind a menu.
/// Positions: 0 at the start (top or left), 1 at the end. Content and viewport are not owned.
#include "platform/core/Object.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSignal.h"

namespace ff {

class Scrollbar;

class ScrollRect : public Component, public PointerHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<RectTransform> content;
    /// Null: the scroll rect's own rectangle.
    Ref<RectTransform> viewport;
    bool horizontal = false;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    /// Seconds an elastic list takes, roughly, to spring back.
    float elasticity = 0.1f;
    bool inertia = true;
    /// The share of its speed a gliding list keeps after one second.
    float decelerationRate = 0.135f;
    Ref<Scrollbar> verticalScrollbar;
    Ref<Scrollbar> horizontalScrollbar;
    UiSignal<Vec2> onValueChanged;

    /// 0..1 on each axis (0 when the content fits).
    Vec2 normalizedPosition() const;
    void SetNormalizedPosition(Vec2 n);
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetVerticalNormalizedPosition(float n) { SetNormalizedPosition({normalizedPosition().x, n}); }
    Vec2 velocity() const { return velocity_; }
    bool dragging() const { return dragging_; }

    bool HandlesDrag() const override { return true; }
    void OnBeginDrag(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnEndDrag(const PointerEvent& e) override;
    void LateUpdate() override;

private:
    struct Axis {
        float zero = 0;  // anchored position at which the content's start meets the viewport's
        float range = 0;  // how far the content can move (0 when it fits)
    };
    /// The scroll geometry of one axis (0 x, 1 y) from the last layout.
    bool Geometry(int axis, Axis& out) const;
    float Scrolled(int axis, const Axis& g) const;
    void SetScrolled(int axis, const Axis& g, float s);
    float ViewSize(int axis) const;
    void SyncScrollbars();
    void LinkScrollbars();

    bool dragging_ = false;
    Vec2 dragStartAnchored_;
    Vec2 velocity_;
    Vec2 lastNormalized_{-1, -1};
    int64_t pointer_ = 0;
    Ref<Scrollbar> linkedV_, linkedH_;
};

}  // namespace ff
