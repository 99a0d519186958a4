#pragma once
/// How window coordinates map onto the game's logical screen (1280x720 by default): the logical
/// screen is scaled to fit the window and centred, with bars on the longer side (letterbox).
/// When SDL's renderer has a logical size (the display sets one), SDL already delivers mouse and
/// finger events in logical coordinates, and the mapping stays the identity (window = logical);
/// a platform layer that delivers raw window coordinates sets the real window size here.
#include <algorithm>

#include "platform/core/Math.h"

namespace ff {

struct ScreenMapping {
    static constexpr Vec2 kDefaultLogical{1280.f, 720.f};

    Vec2 windowSize = kDefaultLogical;
    Vec2 logicalSize = kDefaultLogical;

    float Scale() const {
        if (logicalSize.x <= 0 || logicalSize.y <= 0) return 1.f;
        return std::min(windowSize.x / logicalSize.x, windowSize.y / logicalSize.y);
    }
    /// Top-left of the logical screen inside the window, in window units.
    Vec2 Offset() const { return (windowSize - logicalSize * Scale()) * 0.5f; }
    Vec2 ToLogical(Vec2 window) const {
        float s = Scale();
        return s > 0 ? (window - Offset()) / s : window;
    }
    Vec2 ToWindow(Vec2 logical) const { return Offset() + logical * Scale(); }
};

}  // namespace ff
