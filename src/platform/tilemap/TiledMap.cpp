/*
 * Builds the named map under the component's entity at most once: a successful build sets built
 * and later calls return early, while a failed one can be tried again.
 */
#include "platform/tilemap/TiledMap.h"

#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/core/Log.h"
#include "platform/tilemap/TiledMaps.h"

namespace ff {

bool TiledMap::EnsureBuilt() {
    if (built) return true;
    if (!entity()) return false;
    if (map.empty()) {
        Log::Error("TiledMap on \"" + entity()->name() + "\": no map named");
        return false;
    }
    built = engine().Service<TiledMaps>().BuildInto(map, *entity());
    return built;
}

}  // namespace ff
