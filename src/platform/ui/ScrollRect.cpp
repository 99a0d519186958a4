/*
 * Moves the content by writing its anchoredPosition, which Geometry lets it read as a scroll
 * distance from 0 at the start to range at the end. OnDrag sets that distance from the pointer and
 * leaves a velocity behind; after the release LateUpdate glides with it or springs back from past
 * an end. LateUpdate then updates the scrollbars and listeners, while a scrollbar moved by hand
 * comes back through SetNormalizedPosition.
 */
#include "platform/ui/ScrollRect.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Scrollbar.h"

namespace ff {

namespace {
float Get(Vec2 v, int axis) { return axis == 0 ? v.x : v.y; }
void Put(Vec2& v, int axis, float x) { (axis == 0 ? v.x : v.y) = x; }

/// How far a list dragged `overshoot` past its end shows, against a viewport of `viewSize`.
float RubberBand(float overshoot, float viewSize) {
    if (viewSize <= 0) return 0;
    float sign = overshoot < 0 ? -1.f : 1.f;
    // The result nears viewSize but does not grow past it: with a 100 viewport, an overshoot of
    // 100 shows as about 35.5.
    return sign * (1.f - 1.f / (std::fabs(overshoot) * 0.55f / viewSize + 1.f)) * viewSize;
}
}  // namespace

float ScrollRect::ViewSize(int axis) const {
    const RectTransform* v = viewport ? viewport.get() : GetComponent<RectTransform>();
    return v ? (axis == 0 ? v->rect().w : v->rect().h) : 0.f;
}

// Pairs the rectangles with the anchored position of that same layout, as the current one may have
// changed since. Content at y 70, laid out at -30 in a viewport at y 100, gives zero = 0.
bool ScrollRect::Geometry(int axis, Axis& out) const {
    const RectTransform* c = content.get();
    const RectTransform* v = viewport ? viewport.get() : GetComponent<RectTransform>();
    if (!c || !v) return false;
    float cPos = axis == 0 ? c->rect().x : c->rect().y;
    float vPos = axis == 0 ? v->rect().x : v->rect().y;
    float cSize = axis == 0 ? c->rect().w : c->rect().h;
    float vSize = axis == 0 ? v->rect().w : v->rect().h;
    // Moving the anchored position by d moves the content's rectangle by d.
    out.zero = Get(c->layoutAnchoredPosition(), axis) + (vPos - cPos);
    out.range = std::max(0.f, cSize - vSize);
    return true;
}

float ScrollRect::Scrolled(int axis, const Axis& g) const { return g.zero - Get(content->anchoredPosition, axis); }

void ScrollRect::SetScrolled(int axis, const Axis& g, float s) { Put(content->anchoredPosition, axis, g.zero - s); }

Vec2 ScrollRect::normalizedPosition() const {
    Vec2 n;
    for (int axis = 0; axis < 2; ++axis) {
        Axis g;
        // An axis that fits stays 0, and an elastic overshoot reads as exactly 0 or 1.
        if (Geometry(axis, g) && g.range > 0) Put(n, axis, Clamp01(Scrolled(axis, g) / g.range));
    }
    return n;
}

void ScrollRect::SetNormalizedPosition(Vec2 n) {
    for (int axis = 0; axis < 2; ++axis) {
        Axis g;
        if (Geometry(axis, g)) SetScrolled(axis, g, Clamp01(Get(n, axis)) * g.range);
    }
    // A leftover glide would carry the list away from the position just set.
    velocity_ = {};
}

void ScrollRect::OnBeginDrag(const PointerEvent& e) {
    if (!content) return;
    dragging_ = true;
    pointer_ = e.pointerId;
    velocity_ = {};
    // Measured from where the pointer went down, so the content stays under the finger.
    dragStartAnchored_ = content->anchoredPosition;
    OnDrag(e);
}

void ScrollRect::OnDrag(const PointerEvent& e) {
    if (!dragging_ || e.pointerId != pointer_ || !content) return;
    Canvas* canvas = content->canvas();
    // Pointers move in screen pixels, content in canvas units: at scale 2, 60 pixels move it 30.
    float scale = canvas && canvas->scale() > 0 ? canvas->scale() : 1.f;
    Vec2 moved = (e.position - e.pressPosition) / scale;
    Vec2 before = content->anchoredPosition;
    for (int axis = 0; axis < 2; ++axis) {
        if (!(axis == 0 ? horizontal : vertical)) continue;
        Axis g;
        if (!Geometry(axis, g)) continue;
        // Starting from the drag's origin each time keeps rubber-banding from being applied to its
        // own earlier result.
        float target = Get(dragStartAnchored_, axis) + Get(moved, axis);
        float s = g.zero - target;
        if (movementType == MovementType::Clamped) {
            s = Clamp(s, 0.f, g.range);
        } else if (movementType == MovementType::Elastic) {
            if (s < 0) s = RubberBand(s, ViewSize(axis));
            else if (s > g.range) s = g.range + RubberBand(s - g.range, ViewSize(axis));
        }
        SetScrolled(axis, g, s);
    }
    float dt = entity() ? time().unscaledDeltaTime : 0.f;
    // Taken from the limited movement, so a clamped list held at its end keeps no speed.
    if (dt > 0) velocity_ = (content->anchoredPosition - before) / dt;
}

void ScrollRect::OnEndDrag(const PointerEvent& e) {
    if (e.pointerId == pointer_) dragging_ = false;
}

void ScrollRect::LinkScrollbars() {
    // A scrollbar moved by hand scrolls the list; the list moves the scrollbar in LateUpdate.
    // Linked on first sight, so a bar set after the list started is heard too.
    if (Scrollbar* bar = verticalScrollbar.get(); bar && !(linkedV_ == bar)) {
        bar->onValueChanged.AddListener([this, bar](float v) {
            // A bar since replaced keeps its listener, so this check makes it ignored.
            if (verticalScrollbar == bar) SetVerticalNormalizedPosition(v);
        }, this);
        linkedV_ = bar;
    }
    if (Scrollbar* bar = horizontalScrollbar.get(); bar && !(linkedH_ == bar)) {
        bar->onValueChanged.AddListener([this, bar](float v) {
            if (horizontalScrollbar == bar) SetNormalizedPosition({v, normalizedPosition().y});
        }, this);
        linkedH_ = bar;
    }
}

void ScrollRect::LateUpdate() {
    LinkScrollbars();
    if (!content) return;
    float dt = time().unscaledDeltaTime;
    if (!dragging_ && dt > 0) {
        for (int axis = 0; axis < 2; ++axis) {
            if (!(axis == 0 ? horizontal : vertical)) continue;
            Axis g;
            if (!Geometry(axis, g)) continue;
            float s = Scrolled(axis, g);
            float v = Get(velocity_, axis);
            float outside = s < 0 ? s : (s > g.range ? s - g.range : 0.f);
            if (movementType == MovementType::Elastic && outside != 0) {
                // Spring back towards the end it passed.
                float k = 1.f - std::exp(-dt * 3.f / std::max(0.01f, elasticity));
                s -= outside * k;
                // The decay alone only creeps towards the end, so the last half unit snaps.
                if (std::fabs(s < 0 ? s : (s > g.range ? s - g.range : 0.f)) < 0.5f) s = Clamp(s, 0.f, g.range);
                v = 0;
            } else if (inertia && v != 0) {
                // The rate is per second, so two half-second steps slow it as much as one full
                // second.
                v *= std::pow(decelerationRate, dt);
                if (std::fabs(v) < 1.f) v = 0;
                s -= v * dt;  // content moving by +v scrolls back by v
                if (movementType == MovementType::Clamped && (s < 0 || s > g.range)) {
                    s = Clamp(s, 0.f, g.range);
                    v = 0;
                }
            } else {
                v = 0;
            }
            SetScrolled(axis, g, s);
            Put(velocity_, axis, v);
        }
    }
    SyncScrollbars();
}

void ScrollRect::SyncScrollbars() {
    Vec2 n = normalizedPosition();
    for (int axis = 0; axis < 2; ++axis) {
        Scrollbar* bar = axis == 0 ? horizontalScrollbar.get() : verticalScrollbar.get();
        Axis g;
        if (!bar || !Geometry(axis, g)) continue;
        float view = ViewSize(axis);
        // A 100 viewport over 400 of content has range 300, so the bar gets size 0.25.
        bar->SetSize(g.range + view > 0 ? view / (g.range + view) : 1.f);
        // Notifying would reach SetNormalizedPosition through the bar's listener and stop the
        // glide.
        bar->SetValueWithoutNotify(Get(n, axis));
    }
    if (n != lastNormalized_) {
        // lastNormalized_ starts at -1, so the first pass only records the position.
        if (lastNormalized_.x >= 0) onValueChanged.Invoke(n);
        lastNormalized_ = n;
    }
}

}  // namespace ff
