/*
 * Turns the Grid cells of a tilemap into box shapes and tells when those shapes are stale.
 * CollectShapes notes the map and version it read, ShapesBuilt takes these over as the state of
 * the finished shapes, and ShapeOutOfDate compares that state with the live map, so collecting
 * must come before ShapesBuilt.
 */
#include "platform/physics/TilemapCollider2D.h"

#include "platform/core/Entity.h"
#include "platform/core/Log.h"
#include "platform/physics/TileRectMerge.h"
#include "platform/tilemap/Tilemap.h"

namespace ff {

void TilemapCollider2D::CollectShapes(std::vector<ColliderShape>& out) const {
    Tilemap* map = entity() ? entity()->GetComponent<Tilemap>() : nullptr;
    map_ = map;
    if (!map) {
        if (!warned_) {
            Log::Warning("TilemapCollider2D on \"" + (entity() ? entity()->name() : std::string("?")) +
                         "\": the entity has no Tilemap, so there is nothing to collide with");
            warned_ = true;
        }
        return;
    }
    // Arms the warning again, for a tilemap that goes missing later.
    warned_ = false;
    collectedVersion_ = map->version();
    const CellBounds& area = map->cellBounds();
    if (area.Empty()) return;
    std::vector<bool> solid(size_t(area.max.x - area.min.x) * size_t(area.max.y - area.min.y), false);
    map->ForEachTile([&](Vec2i cell, const TileBase&, const TileData& data) {
        if (data.colliderType == TileColliderType::Grid) solid[size_t(CellIndex(area, cell))] = true;
    });
    std::vector<CellBounds> rects;
    MergeCellsIntoRects(area, solid, rects, kMaxBoxSide);
    for (const CellBounds& r : rects) {
        ColliderShape s;
        s.kind = ColliderShape::Kind::Box;
        // Cells are one unit wide here: x from 2 to 5 gives centre 3.5 and half size 1.5, before
        // the offset.
        s.centre = Vec2{float(r.min.x + r.max.x), float(r.min.y + r.max.y)} * 0.5f + offset();
        s.halfSize = Vec2{float(r.max.x - r.min.x), float(r.max.y - r.min.y)} * 0.5f;
        out.push_back(s);
    }
}

bool TilemapCollider2D::ShapeOutOfDate() const {
    if (builtWithMap_) {
        // A map that was there at the build and now reads null also asks for a rebuild.
        const Tilemap* map = map_.get();
        return !map || map->version() != builtVersion_;
    }
    // Built before the entity had a tilemap: rebuild once one shows up.
    return entity() && entity()->GetComponent<Tilemap>() != nullptr;
}

void TilemapCollider2D::ShapesBuilt() {
    builtWithMap_ = map_.get() != nullptr;
    builtVersion_ = collectedVersion_;
}

}  // namespace ff
