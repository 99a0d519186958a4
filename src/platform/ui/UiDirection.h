#pragma once
/// Which way a slider or scrollbar grows, and the mapping between its "t" axis (0 at the start,
/// 1 at the end) and the track's rectangle (0..1, y down).
#include "platform/core/Math.h"
#include "platform/ui/RectTransform.h"

namespace ff {

enum class UiDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

/// The t of a point given as 0..1 of the track (y down).
inline float AlongTrack(UiDirection d, Vec2 q) {
    switch (d) {
        case UiDirection::LeftToRight: return q.x;
        case UiDirection::RightToLeft: return 1.f - q.x;
        case UiDirection::BottomToTop: return 1.f - q.y;
        case UiDirection::TopToBottom: return q.y;
    }
    return q.x;
}

/// Anchors `rt` to span [t0, t1] of the track along the direction and all of it across.
inline void SpanTrack(RectTransform& rt, UiDirection d, float t0, float t1) {
    switch (d) {
        case UiDirection::LeftToRight: rt.SetAnchors({t0, 0}, {t1, 1}); break;
        case UiDirection::RightToLeft: rt.SetAnchors({1 - t1, 0}, {1 - t0, 1}); break;
        case UiDirection::TopToBottom: rt.SetAnchors({0, t0}, {1, t1}); break;
        case UiDirection::BottomToTop: rt.SetAnchors({0, 1 - t1}, {1, 1 - t0}); break;
    }
}

}  // namespace ff
