/*
 * Describes one circle to the physics world and asks for a rebuild when its radius changes.
 */
#include "platform/physics/CircleCollider2D.h"

namespace ff {

void CircleCollider2D::SetRadius(float radius) {
    // An unchanged radius costs no rebuild.
    if (radius == radius_) return;
    radius_ = radius;
    ShapeChanged();
}

void CircleCollider2D::CollectShapes(std::vector<ColliderShape>& out) const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Circle;
    s.centre = offset();
    s.radius = radius_;
    out.push_back(s);
}

}  // namespace ff
