#pragma once
/// A circle collider: `radius` in the entity's local units about `offset`. Under a non-uniform
/// scale the circle takes the larger of the two scales.
#include "platform/physics/Collider2D.h"

namespace ff {

class CircleCollider2D : public Collider2D {
public:
    float radius() const { return radius_; }
    void SetRadius(float radius);
    void CollectShapes(std::vector<ColliderShape>& out) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace ff
