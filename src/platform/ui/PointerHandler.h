#pragma once
/// What a widget that takes touches implements (buttons, sliders, toggles, scroll lists,
/// joysticks). The interface's event system finds, per pointer, the front-most graphic under the
/// press and hands the pointer to the nearest handler on it or above it; that handler then hears
/// that pointer until it lifts, wherever the pointer goes. Positions are logical screen pixels.
#include <cstdint>

#include "platform/core/Math.h"

namespace ff {

struct PointerEvent {
    int64_t pointerId = 0;
    Vec2 position;
    Vec2 pressPosition;
    Vec2 delta;  // moved since the last frame
    /// On release: the pointer is over the handler's own entity or its children.
    bool over = false;
    /// On release: the press was taken away (a scroll list took the drag), not really let go.
    bool cancelled = false;
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown(const PointerEvent&) {}
    /// Every frame while the pointer is down, including the frame it went down.
    virtual void OnPointerHeld(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}

    /// Widgets that follow a dragging pointer themselves (sliders, joysticks): a scroll list
    /// around them never takes their pointer over.
    virtual bool KeepsPointer() const { return false; }
    /// Handlers that scroll: once a press moves past the drag threshold, the nearest one that
    /// drags takes the pointer over from whatever was pressed below it.
    virtual bool HandlesDrag() const { return false; }
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}
};

}  // namespace ff
