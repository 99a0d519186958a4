// The TMX reader, then the build of what it accepts.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzWorld.h"
#include "platform/templates/Templates.h"
#include "platform/tilemap/TileAssets.h"
#include "platform/tilemap/TiledMapBuilder.h"
#include "platform/tilemap/TiledMapReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto& w = ff::fuzz::FuzzWorld::Get();
    std::string text(reinterpret_cast<const char*>(data), size);
    // The text comes from the input; the path only says where in the assets the map is supposed to
    // lie.
    if (auto map = ff::TiledMapReader::ReadTmx(FF_ASSETS_DIR "/Rooms/fuzz.tmx", text)) {
        ff::TiledMapBuilder builder(*map, w.engine().Service<ff::TileAssets>(), &w.engine().Service<ff::Templates>());
        builder.Instantiate(w.scene());
        // Runs after each build, so the next map starts in an empty scene; a refused text has
        // built nothing to clear.
        w.Clear();
    }
    return 0;
}
