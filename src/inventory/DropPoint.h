#pragma once
/// Where an item swapped out of a slot lands: 1.5 units from where the new one was picked up, in
/// a random direction clear of walls; a spot walled in on every side keeps the pick place.
#include "platform/core/Math.h"

namespace ff {

class PhysicsWorld;

Vec2 DropPoint(PhysicsWorld& physics, Vec2 pickerPos);

}  // namespace ff
