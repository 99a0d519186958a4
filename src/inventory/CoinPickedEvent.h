#pragma once
/// Raised on the engine's event bus when coins are picked up: where they lay and how many.
#include "platform/core/Math.h"

namespace ff {

struct CoinPickedEvent {
    Vec2 worldPosition;
    int quantity = 0;
};

}  // namespace ff
