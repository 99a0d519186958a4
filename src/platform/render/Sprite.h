#pragma once
/// A picture of an atlas: a texel rectangle, a pivot and the texel density that gives its world size.
/// Sprites are owned by their `SpriteAtlas` (itself owned by the `SpriteLibrary`) and live as long
/// as the engine, so components hold plain `const Sprite*`.
#include <string>

#include "platform/core/Math.h"

namespace ff {

class SpriteAtlas;

/// A rectangle of texels, origin top-left of the image, y down.
struct TexelRect {
    int x = 0, y = 0, w = 0, h = 0;
    constexpr bool operator==(const TexelRect&) const = default;
};

struct Sprite {
    const SpriteAtlas* atlas = nullptr;
    /// The frame's name in its atlas ("hero_walk_0").
    std::string name;
    TexelRect rect;
    /// The point the entity's position lands on, 0..1 of the frame, (0, 0) bottom-left, y up.
    Vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 16.f;
    /// Every texel fully opaque: drawn without blending (much cheaper on the software renderer).
    bool opaque = false;

    /// Size in world units.
    Vec2 WorldSize() const { return {rect.w / pixelsPerUnit, rect.h / pixelsPerUnit}; }
    /// The full reference "atlasPath:name" by which the library finds it again.
    std::string Reference() const;
};

}  // namespace ff
