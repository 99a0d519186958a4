/*
 * Describes one box to the physics world and asks for a rebuild when its size changes.
 */
#include "platform/physics/BoxCollider2D.h"

namespace ff {

void BoxCollider2D::SetSize(Vec2 size) {
    if (size == size_) return;
    size_ = size;
    ShapeChanged();
}

void BoxCollider2D::CollectShapes(std::vector<ColliderShape>& out) const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.centre = offset();
    // Size (3, 1) gives half extents (1.5, 0.5).
    s.halfSize = size_ * 0.5f;
    out.push_back(s);
}

}  // namespace ff
