#pragma once
/// The tile assets of the game, by resource path: "Tiles/Forest/Ground" is
/// assets/Tiles/Forest/Ground.json, loaded on first use and shared from then on. Tiles made in
/// code can be added under their name. An engine service (`engine.Service<TileAssets>()`); it
/// keeps every tile it hands out alive for its own lifetime.
///
/// Tile asset file:
///     { "type": "Tile", "sprite": "Sprites/Forest:ground_0", "color": "#FFFFFF", "collider": "Grid" }
///     { "type": "RuleTile", "defaultSprite": "...", "collider": "None",
///       "rules": [ { "neighbours": [0,1,0, 2,2, 0,1,0], "sprites": ["..."], "output": "Random",
///                    "transform": "Rotated", "collider": "Grid" } ] }
///     { "type": "RuleOverrideTile", "base": "Tiles/Forest/WallRule", "sprites": { "old": "new" } }
/// "type" defaults to "Tile". Game modules add kinds of their own with RegisterKind.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/tilemap/TileBase.h"

namespace ff {

class TileAssets : public EngineService {
public:
    using Json = nlohmann::ordered_json;
    /// Makes a tile named `path` from its file's JSON; on a malformed value sets `error` and
    /// returns null. May load other tiles through `assets`.
    using Factory = std::function<TilePtr(const std::string& path, const Json& json, TileAssets& assets,
                                          std::string& error)>;

    explicit TileAssets(Engine& engine);
    explicit TileAssets(Resources& resources);

    /// The tile at `path`, loaded on first use; null (logged once, naming the file) when it is
    /// missing or malformed.
    TilePtr Get(const std::string& path);
    /// Like Get, but a missing file is no error: null without a log line (a malformed one is
    /// still logged).
    TilePtr TryGet(const std::string& path);
    /// Registers a tile made in code under its name (replacing one of that name).
    void Add(TilePtr tile);
    void RegisterKind(std::string type, Factory factory);

    /// Forgets loaded tiles (maps holding them keep theirs alive); added ones stay.
    void ClearCache();

private:
    TilePtr Load(const std::string& path, bool missingIsError);
    void RegisterBuiltInKinds();

    Resources& resources_;
    std::map<std::string, TilePtr, std::less<>> tiles_;  // null: known bad
    std::map<std::string, TilePtr, std::less<>> added_;
    std::map<std::string, Factory, std::less<>> kinds_;
    std::vector<std::string> loading_;  // to catch an override whose base leads back to it
};

}  // namespace ff
