/*
 * Samples up to 32 random directions and takes the first whose end point hits no obstacle.
 */
#include "inventory/DropPoint.h"

#include "platform/core/Layers.h"
#include "platform/core/Random.h"
#include "platform/physics/PhysicsWorld.h"

namespace ff {

Vec2 DropPoint(PhysicsWorld& physics, Vec2 pickerPos) {
    for (int attempt = 0; attempt < 32; ++attempt) {
        Vec2 d = Random::InsideUnitCircle().Normalized();
        // A zero vector has no direction to normalise, so (1, 0) stands in.
        if (d.Length() < 0.5f) d = {1, 0};
        Vec2 p = pickerPos + d * 1.5f;
        if (!physics.OverlapPoint(p, Layers::Mask(Layers::Obstacles))) return p;
    }
    return pickerPos;
}

}  // namespace ff
