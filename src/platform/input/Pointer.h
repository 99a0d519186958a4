#pragma once
/// One pointer on the screen for the frame: the mouse (id -1, while its left button is down) or a
/// touch finger (SDL's finger id). Positions are in logical screen coordinates, y down.
/// `Input` owns a fixed set of these; a slot lives from the frame its press is seen to the frame
/// its release is seen, so a press and release that fall between two frames still show both.
#include <cstdint>

#include "platform/core/Math.h"

namespace ff {

struct PointerState {
    static constexpr int64_t kMouse = -1;

    int64_t id = 0;
    Vec2 position;       // now
    Vec2 pressPosition;  // where it went down
    Vec2 delta;          // moved since the last frame
    bool began = false;  // went down this frame
    bool held = false;   // down during this frame (true on the began and ended frames too)
    bool ended = false;  // came up this frame
    /// Taken by an interface widget; game bindings (mouse "Fire") ignore it.
    bool overInterface = false;
};

}  // namespace ff
