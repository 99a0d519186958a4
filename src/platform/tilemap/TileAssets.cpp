/*
 * Turns a resource path into a shared tile, built from JSON by the factory registered for its
 * "type". Get and TryGet both go through Load, which looks at tiles added in code, then at the
 * cache, and only then at the file. A factory may call back into Get for a tile it builds on, so
 * Load can re-enter itself; the loading_ stack stops a chain that leads back to its start.
 * Factories report faults through an error string, and Load logs it with the file's name.
 */
#include "platform/tilemap/TileAssets.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/tilemap/RuleOverrideTile.h"
#include "platform/tilemap/RuleTile.h"
#include "platform/tilemap/Tile.h"
#include "platform/tilemap/TileJson.h"

namespace ff {

TileAssets::TileAssets(Engine& engine) : TileAssets(engine.resources()) {}

TileAssets::TileAssets(Resources& resources) : resources_(resources) { RegisterBuiltInKinds(); }

void TileAssets::RegisterBuiltInKinds() {
    RegisterKind("Tile", [](const std::string& path, const Json& j, TileAssets&, std::string& error) -> TilePtr {
        TileData d;
        if (!tile_json::ReadTileData(j, "sprite", d, error)) return nullptr;
        return std::make_shared<const Tile>(path, std::move(d));
    });
    RegisterKind("RuleTile", [](const std::string& path, const Json& j, TileAssets&, std::string& error) -> TilePtr {
        auto tile = std::make_shared<RuleTile>(path);
        if (!RuleTile::ReadJson(j, *tile, error)) return nullptr;
        return tile;
    });
    RegisterKind("RuleOverrideTile",
                 [](const std::string& path, const Json& j, TileAssets& assets, std::string& error) -> TilePtr {
                     auto b = j.find("base");
                     // Fail sets the message, and the comma operator then discards its false so
                     // that the factory returns null.
                     if (b == j.end() || !b->is_string())
                         return tile_json::Fail(error, "\"base\": expected the resource path of a rule tile"), nullptr;
                     // This re-enters Load while this tile's own path is still on loading_, which
                     // is how a circular base is noticed.
                     TilePtr base = assets.Get(b->get<std::string>());
                     // The cast of a null base is null too, so the one test below covers a base
                     // that failed to load and one of another kind.
                     auto rule = std::dynamic_pointer_cast<const RuleTile>(base);
                     if (!rule)
                         return tile_json::Fail(error, "\"base\": \"" + b->get<std::string>() +
                                                           "\" is not a loadable rule tile"),
                                nullptr;
                     auto tile = std::make_shared<RuleOverrideTile>(path, rule);
                     if (auto s = j.find("sprites"); s != j.end()) {
                         if (!s->is_object())
                             return tile_json::Fail(error, "\"sprites\": expected an object of base sprite -> sprite"),
                                    nullptr;
                         for (auto& [from, to] : s->items()) {
                             if (!to.is_string())
                                 return tile_json::Fail(error, "\"sprites\"." + from + ": expected a sprite reference"),
                                        nullptr;
                             tile->sprites[from] = to.get<std::string>();
                         }
                     }
                     return tile;
                 });
}

// A later registration of the same type replaces the earlier one, built-in kinds included.
void TileAssets::RegisterKind(std::string type, Factory factory) { kinds_[std::move(type)] = std::move(factory); }

void TileAssets::Add(TilePtr tile) {
    if (!tile) return;
    added_[tile->name()] = std::move(tile);
}

void TileAssets::ClearCache() { tiles_.clear(); }

TilePtr TileAssets::Get(const std::string& path) { return Load(path, true); }

TilePtr TileAssets::TryGet(const std::string& path) { return Load(path, false); }

TilePtr TileAssets::Load(const std::string& path, bool missingIsError) {
    // Added tiles come first, so one made in code hides a file of the same path, even one already
    // cached.
    if (auto it = added_.find(path); it != added_.end()) return it->second;
    // A cached null counts as a hit: a bad file is neither read nor logged again until ClearCache.
    if (auto it = tiles_.find(path); it != tiles_.end()) return it->second;
    const std::string file = path + ".json";
    if (!resources_.Exists(path, ".json")) {
        // TryGet leaves no entry for a missing file, so a later Get still logs it.
        if (missingIsError) {
            Log::Error("tile asset " + file + ": file not found");
            tiles_[path] = nullptr;
        }
        return nullptr;
    }
    // If A has base B and B has base A, the inner request for A ends here; B and then A fail in
    // turn and are cached as null.
    if (std::find(loading_.begin(), loading_.end(), path) != loading_.end()) {
        Log::Error("tile asset " + file + ": refers back to itself through its base tiles");
        return nullptr;
    }
    const Json* json = resources_.LoadJson(path);  // logs a parse error itself
    TilePtr tile;
    if (json) {
        std::string type = "Tile", error;
        if (auto t = json->find("type"); json->is_object() && t != json->end() && t->is_string())
            type = t->get<std::string>();
        if (!json->is_object()) {
            Log::Error("tile asset " + file + ": expected an object");
        } else if (auto k = kinds_.find(type); k == kinds_.end()) {
            Log::Error("tile asset " + file + ": unknown tile type \"" + type + "\"");
        } else {
            loading_.push_back(path);
            tile = k->second(path, *json, *this, error);
            loading_.pop_back();
            if (!tile) Log::Error("tile asset " + file + ": " + (error.empty() ? "could not be made" : error));
        }
    }
    tiles_[path] = tile;
    return tile;
}

}  // namespace ff
