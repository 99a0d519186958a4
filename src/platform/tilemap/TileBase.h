#pragma once
/// The tile asset interface: what a tilemap cell shows and how it collides. Tiles are shared,
/// immutable assets (`std::shared_ptr<const TileBase>`), loaded once by resource path through
/// `TileAssets` or made in code; a `Tilemap` keeps every tile it holds alive and stores only the
/// pointer per cell. A tile may look at its neighbours (rule tiles) when asked for its data.
#include <array>
#include <memory>
#include <string>

#include "platform/core/Math.h"

namespace ff {

class Tilemap;

/// How a cell's tile takes part in physics.
enum class TileColliderType { None, Grid };

/// A sprite's transform inside its cell: mirrored on x and/or y first, then turned by
/// `quarterTurns` quarter turns counter-clockwise (0..3), about the cell's centre. Two transforms
/// are equal when they move the sprite the same way (a y-mirror equals an x-mirror turned twice).
struct TileTransform {
    bool flipX = false;
    bool flipY = false;
    int quarterTurns = 0;

    /// Row-major 2 x 2 matrix {m00, m01, m10, m11}: x' = m00 x + m01 y, y' = m10 x + m11 y.
    using Matrix = std::array<int, 4>;

    constexpr Matrix ToMatrix() const {
        int fx = flipX ? -1 : 1, fy = flipY ? -1 : 1;
        switch (((quarterTurns % 4) + 4) % 4) {
            case 1: return {0, -fy, fx, 0};
            case 2: return {-fx, 0, 0, -fy};
            case 3: return {0, fy, -fx, 0};
            default: return {fx, 0, 0, fy};
        }
    }
    /// The canonical transform of a matrix of the eight cell symmetries (mirrors use flipX only).
    static constexpr TileTransform FromMatrix(Matrix m) {
        int det = m[0] * m[3] - m[1] * m[2];
        TileTransform t;
        if (det < 0) {
            t.flipX = true;
            m = {-m[0], m[1], -m[2], m[3]};  // undo the x-mirror: what remains is a turn
        }
        if (m[0] == 1) t.quarterTurns = 0;
        else if (m[2] == 1) t.quarterTurns = 1;
        else if (m[0] == -1) t.quarterTurns = 2;
        else t.quarterTurns = 3;
        return t;
    }
    /// `inner` applied first, then `outer`.
    static constexpr TileTransform Compose(const TileTransform& outer, const TileTransform& inner) {
        Matrix a = outer.ToMatrix(), b = inner.ToMatrix();
        return FromMatrix({a[0] * b[0] + a[1] * b[2], a[0] * b[1] + a[1] * b[3],
                           a[2] * b[0] + a[3] * b[2], a[2] * b[1] + a[3] * b[3]});
    }
    constexpr Vec2i Apply(Vec2i v) const {
        Matrix m = ToMatrix();
        return {m[0] * v.x + m[1] * v.y, m[2] * v.x + m[3] * v.y};
    }
    constexpr bool operator==(const TileTransform& o) const { return ToMatrix() == o.ToMatrix(); }
    constexpr bool IsIdentity() const { return *this == TileTransform{}; }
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
