#pragma once
/// The game's Tiled maps by resource path, read once and built as often as asked: rooms are built
/// from the same map again and again. "Rooms/Forest/Room_1.tmx" names assets/Rooms/Forest/Room_1.tmx;
/// a path without extension tries .tmx, then .tmj, then .json. An engine service
/// (`engine.Service<TiledMaps>()`); it owns the definitions, the scene owns what is built.
#include <map>
#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/tilemap/TiledMapBuilder.h"
#include "platform/tilemap/TiledMapDef.h"

namespace ff {

class Entity;
class Scene;

class TiledMaps : public EngineService {
public:
    explicit TiledMaps(Engine& engine);
    ~TiledMaps() override;

    /// The map's definition; null (logged once, naming the file and the fault) if it does not load.
    const TiledMapDef* Load(const std::string& path);
    /// A root entity named as the map under `parent` (null: a root of `scene`); null if the map
    /// does not load.
    Entity* Instantiate(const std::string& path, Scene& scene, Entity* parent = nullptr);
    /// Builds the map's layers under `root`; false (nothing built) if it does not load.
    bool BuildInto(const std::string& path, Entity& root);
    /// Forgets every map read, so edited files are read again.
    void ClearCache() { cache_.clear(); }

private:
    struct Entry {
        std::unique_ptr<TiledMapDef> def;
        std::unique_ptr<TiledMapBuilder> builder;
    };
    Entry* Find(const std::string& path);

    Engine& engine_;
    std::map<std::string, Entry, std::less<>> cache_;  // def null: known bad
};

}  // namespace ff
