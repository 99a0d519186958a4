#pragma once
/// The tile asset interface: what a tilemap cell shows and how it collides. Tiles are shared,
/// immutable assets (`std::shared_ptr<const TileBase>`), loaded once by resource path through
/// `TileAssets` or made in code; a `Tilemap` keeps every tile it holds alive and stores only the
/// pointer per cell. A tile may look at its neighbours (rule tiles) when asked for its data.
#include <memory>
#include <string>

#include "platform/core/Math.h"

namespace ff {

class Tilemap;

/// How a cell's tile takes part in physics.
enum class TileColliderType { None, Grid };

/// A sprite's transform inside its cell: mirrored on x and/or y first, then turned by
/// `quarterTurns` quarter turns counter-clockwise (0..3). Tiled's flip bits map onto this.
struct TileTransform {
    bool flipX = false;
    bool flipY = false;
    int quarterTurns = 0;
    constexpr bool operator==(const TileTransform&) const = default;
    constexpr bool IsIdentity() const { return !flipX && !flipY && quarterTurns == 0; }
};

/// The resolved look of one cell.
struct TileData {
    /// Sprite reference, "atlasPath:frame" (see SpriteLibrary); empty draws nothing.
    std::string sprite;
    Color color = Color::White();
    TileColliderType colliderType = TileColliderType::None;
    TileTransform transform;
    bool operator==(const TileData&) const = default;
};

/// Tiles derive from enable_shared_from_this so a tilemap handed a bare pointer (a tile read from
/// another map) can share ownership of it.
class TileBase : public std::enable_shared_from_this<TileBase> {
public:
    explicit TileBase(std::string name) : name_(std::move(name)) {}
    virtual ~TileBase() = default;
    TileBase(const TileBase&) = delete;
    TileBase& operator=(const TileBase&) = delete;

    /// The asset's name: its resource path when loaded from a file ("Tiles/Forest/Ground").
    const std::string& name() const { return name_; }

    /// What `cell` of `map` shows when it holds this tile. Called when the cell or one of its
    /// eight neighbours changes; the tilemap keeps the result.
    virtual TileData GetTileData(Vec2i cell, const Tilemap& map) const = 0;

private:
    std::string name_;
};

using TilePtr = std::shared_ptr<const TileBase>;

}  // namespace ff
