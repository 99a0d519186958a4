#pragma once
/// A plain tile: one sprite, a tint, a collider kind and a transform, whatever its neighbours.
#include "platform/tilemap/TileBase.h"

namespace ff {

class Tile : public TileBase {
public:
    explicit Tile(std::string name, TileData data = {}) : TileBase(std::move(name)), data_(std::move(data)) {}

    const TileData& data() const { return data_; }
    TileData GetTileData(Vec2i, const Tilemap&) const override { return data_; }

    /// A shared plain tile in one call (tests, generated maps).
    static std::shared_ptr<const Tile> Make(std::string name, std::string sprite,
                                            TileColliderType collider = TileColliderType::None) {
        TileData d;
        d.sprite = std::move(sprite);
        d.colliderType = collider;
        return std::make_shared<const Tile>(std::move(name), std::move(d));
    }

private:
    TileData data_;
};

}  // namespace ff
