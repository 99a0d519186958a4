/*
 * Reads a tile reference from JSON: null clears it, a string becomes the path and is looked up at
 * once.
 */
#include "world/TileAssetRef.h"

#include "platform/templates/Templates.h"
#include "platform/tilemap/TileAssets.h"

namespace ff {

bool FieldCodec<TileAssetRef>::Read(const Json& j, TileAssetRef& out, FieldReader& r) {
    if (j.is_null()) {
        out = TileAssetRef();
        return true;
    }
    if (!j.is_string()) return r.Fail("expected the resource path of a tile, such as \"Tiles/Forest/Ground\"");
    out.path = j.get<std::string>();
    // Without templates to reach the engine through, only the path is kept.
    out.tile = r.templates() ? r.templates()->engine().Service<TileAssets>().Get(out.path) : nullptr;
    return true;
}

}  // namespace ff
