#pragma once
/// Clips everything below it to its own rectangle, for drawing and for touches (a scroll list's
/// viewport).
#include "platform/core/Component.h"

namespace ff {

class RectMask2D : public Component {};

}  // namespace ff
