/*
 * Maps a resource path to a parsed definition and the builder made from it. Load, Instantiate and
 * BuildInto share one lookup, Find, which answers from the cache or else picks the file, reads it
 * and stores the outcome. Failures are stored too, as an entry with a null def, so a bad path is
 * not read again until the cache is cleared.
 */
#include "platform/tilemap/TiledMaps.h"

#include <filesystem>

#include "platform/core/Entity.h"
#include "platform/core/Log.h"
#include "platform/templates/Templates.h"
#include "platform/tilemap/TileAssets.h"
#include "platform/tilemap/TiledMapReader.h"

namespace ff {

TiledMaps::TiledMaps(Engine& engine) : engine_(engine) {}
TiledMaps::~TiledMaps() = default;

TiledMaps::Entry* TiledMaps::Find(const std::string& path) {
    if (auto it = cache_.find(path); it != cache_.end()) return it->second.def ? &it->second : nullptr;
    Resources& res = engine_.resources();
    std::string ext = std::filesystem::path(path).extension().string();
    std::string file;
    if (ext == ".tmx" || ext == ".tmj" || ext == ".json") {
        file = res.FilePath(path);
    } else {
        for (const char* e : {".tmx", ".tmj", ".json"})
            if (res.Exists(path, e)) {
                file = res.FilePath(path, e);
                break;
            }
        if (file.empty()) {
            Log::Error("Tiled map " + res.FilePath(path) + ": no .tmx, .tmj or .json file of that name");
            // The empty entry records the miss, so the next request returns null without probing
            // the three extensions.
            cache_[path] = {};
            return nullptr;
        }
    }
    Entry entry;
    entry.def = TiledMapReader::Read(file);  // logs what is wrong
    if (entry.def)
        entry.builder = std::make_unique<TiledMapBuilder>(*entry.def, engine_.Service<TileAssets>(),
                                                          &engine_.Service<Templates>());
    // The move hands over only the two pointers, so the definition the builder was given keeps its
    // address.
    Entry& stored = cache_[path] = std::move(entry);
    return stored.def ? &stored : nullptr;
}

const TiledMapDef* TiledMaps::Load(const std::string& path) {
    Entry* e = Find(path);
    return e ? e->def.get() : nullptr;
}

Entity* TiledMaps::Instantiate(const std::string& path, Scene& scene, Entity* parent) {
    Entry* e = Find(path);
    return e ? e->builder->Instantiate(scene, parent) : nullptr;
}

bool TiledMaps::BuildInto(const std::string& path, Entity& root) {
    Entry* e = Find(path);
    if (!e) return false;
    e->builder->BuildInto(root);
    return true;
}

}  // namespace ff
