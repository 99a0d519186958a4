#pragma once
/// Fixed numbers of the picture: the logical screen the game draws at (landscape 16:9, scaled and
/// letterboxed into the window) and the art's texel density. Screen coordinates everywhere in the
/// drawing API are logical pixels, origin top-left, y down.
#include "platform/core/Math.h"

namespace ff {

struct RenderSettings {
    static constexpr int kLogicalWidth = 1280;
    static constexpr int kLogicalHeight = 720;
    static constexpr Vec2 kLogicalSize{float(kLogicalWidth), float(kLogicalHeight)};
    /// The world's pixel art: 16 texels per world unit, drawn with nearest filtering.
    static constexpr float kPixelsPerUnit = 16.f;
    /// The default camera half height in world units.
    static constexpr float kDefaultOrthographicSize = 6.f;
};

}  // namespace ff
