#pragma once
/// A field naming a tile asset by its resource path ("Tiles/Forest/Ground"), so templates and the
/// scene can name the tiles of a biome or a room. The tile is looked up through `TileAssets` when
/// the field is read; a tile that does not load is logged by the loader and the field holds none
/// (its path is kept, so the fault can be named again). The tile itself is shared with TileAssets.
#include <string>

#include "platform/templates/FieldCodec.h"
#include "platform/tilemap/TileBase.h"

namespace ff {

struct TileAssetRef {
    std::string path;
    TilePtr tile;

    TileAssetRef() = default;
    TileAssetRef(TilePtr t) : path(t ? t->name() : std::string()), tile(std::move(t)) {}  // NOLINT: a tile names itself

    const TileBase* get() const { return tile.get(); }
    explicit operator bool() const { return bool(tile); }
    bool operator==(const TileAssetRef& o) const { return tile == o.tile; }
};

template <>
struct FieldCodec<TileAssetRef> {
    static bool Read(const Json& j, TileAssetRef& out, FieldReader& r);
    static Json Write(const TileAssetRef& v, FieldWriter&) { return v.path.empty() ? Json() : Json(v.path); }
};

}  // namespace ff
