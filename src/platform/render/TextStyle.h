#pragma once
/// How a text is drawn: size, colour, outline, wrapping and where it sits in its box.
/// Sizes are logical screen pixels (a world-space text converts its world size first).
#include "platform/core/Math.h"

namespace ff {

/// Where a text sits in its box; the column also aligns the lines of a wrapped text.
enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

struct TextStyle {
    int size = 24;                 // line height in logical pixels (the font's point size)
    Color color = Color::White();
    int outline = 0;               // outline thickness in pixels; 0: none
    Color outlineColor = Color::Black();
    float wrapWidth = 0;           // wrap lines longer than this many pixels; 0: no wrapping
    bool bold = false;
    TextAnchor anchor = TextAnchor::UpperLeft;
};

}  // namespace ff
