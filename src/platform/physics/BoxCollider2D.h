#pragma once
/// A box collider: `size` in the entity's local units about `offset`.
#include "platform/physics/Collider2D.h"

namespace ff {

class BoxCollider2D : public Collider2D {
public:
    Vec2 size() const { return size_; }
    void SetSize(Vec2 size);
    void CollectShapes(std::vector<ColliderShape>& out) const override;

private:
    Vec2 size_{1, 1};
};

}  // namespace ff
