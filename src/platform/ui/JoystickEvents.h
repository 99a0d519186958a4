#pragma once
/// The on-screen joysticks' per-frame report on the engine's event bus: the stick's direction,
/// +y up, length 0..1 (zero inside the dead zone or when untouched). The game's input manager
/// listens for them and turns them into the player's movement.
#include "platform/core/Math.h"

namespace ff {

struct FixedJoystickEvent {
    Vec2 direction;
};

struct FloatingJoystickEvent {
    Vec2 direction;
};

}  // namespace ff
