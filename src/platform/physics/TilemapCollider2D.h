#pragma once
/// A static wall made from the Tilemap on the same entity: every cell whose tile has a Grid
/// collider is solid, and the solid cells are merged into few boxes (runs of each row, stacked
/// while the rows above repeat them, at most kMaxBoxSide cells either way). The shapes are rebuilt
/// whenever the tilemap changes.
/// The tilemap is the entity's; this collider only reads it.
#include <cstdint>

#include "platform/core/Object.h"
#include "platform/physics/Collider2D.h"

namespace ff {

class Tilemap;

class TilemapCollider2D : public Collider2D {
public:
    /// Long thin boxes spoil Box2D's tree for every other query and contact (a room-wide wall
    /// overlaps every node around it); boxes of a few cells keep rays and overlaps fast.
    static constexpr int kMaxBoxSide = 8;

    TilemapCollider2D() { pollsShape_ = true; }
    void CollectShapes(std::vector<ColliderShape>& out) const override;

protected:
    bool ShapeOutOfDate() const override;
    void ShapesBuilt() override;

private:
    mutable Ref<Tilemap> map_;
    mutable uint64_t collectedVersion_ = 0;
    uint64_t builtVersion_ = 0;
    bool builtWithMap_ = false;
    mutable bool warned_ = false;
};

}  // namespace ff
