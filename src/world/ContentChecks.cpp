/*
 * Looks up fields in the game scene's template tree by component type and field name, then tests
 * the player template, floor pictures and room templates they list. The order matters: the
 * player's radius feeds the room check, and the playable pictures decide which pairs of floor and
 * room kind need a usable template. A bad picture or room is logged and passed over, and the
 * result turns false once nothing usable is left where something is needed. Refused room paths go
 * into a shared set, emptied at the start so that a second run inherits nothing.
 */
#include "world/ContentChecks.h"

#include <set>
#include <utility>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/templates/Templates.h"
#include "world/LevelMapPictures.h"
#include "world/LevelMapRules.h"
#include "world/RoomTemplateCheck.h"
#include "world/RoomTemplateType.h"
#include "world/WorldManager.h"

namespace ff {

namespace {

/// The last value written for `field` of the first component of `type` anywhere in the scene.
const Json* FindField(const std::vector<TemplateNode>& nodes, std::string_view type, std::string_view field) {
    // Depth first, a node before its children. A matching component that never writes the field
    // does not end the search. The returned pointer leads into the nodes, so it lives no longer
    // than the scene template.
    for (const TemplateNode& node : nodes) {
        for (const ComponentDef& c : node.components) {
            if (!c.type || c.type->name != type) continue;
            for (auto it = c.values.rbegin(); it != c.values.rend(); ++it)
                if (auto f = it->fields.find(std::string(field)); f != it->fields.end()) return &*f;
        }
        if (const Json* j = FindField(node.children, type, field)) return j;
    }
    return nullptr;
}

// A missing field or one that is no array gives an empty list, and entries that are not strings
// are dropped, so the caller's count of listed paths covers strings alone.
std::vector<std::string> Paths(const Json* list) {
    std::vector<std::string> out;
    if (list && list->is_array())
        for (const Json& p : *list)
            if (p.is_string()) out.push_back(p.get<std::string>());
    return out;
}

struct RoomList {
    RoomTemplateType kind;
    int level;
    const char* field;
};

// Level and kind together form the key that is looked up among the needed rooms, so a new floor or
// kind needs a row here to be checked.
constexpr RoomList kRoomLists[] = {
    {RoomTemplateType::Spawn, 1, "roomSpawnTemplates"},         {RoomTemplateType::Normal, 1, "roomTemplates"},
    {RoomTemplateType::Portal, 1, "roomPortalTemplates"},       {RoomTemplateType::Normal, 2, "level2RoomTemplates"},
    {RoomTemplateType::Portal, 2, "level2RoomPortalTemplates"}, {RoomTemplateType::Normal, 3, "level3RoomTemplates"},
    {RoomTemplateType::Portal, 3, "level3RoomPortalTemplates"}, {RoomTemplateType::Portal, 4, "level4RoomPortalTemplates"},
};

}  // namespace

bool ContentChecks::Run(Engine& engine, const std::string& scenePath) {
    RoomTemplateCheck::refused.clear();
    Templates& templates = engine.Service<Templates>();
    const Template* scene = templates.LoadScene(scenePath);
    const std::string sceneFile = scenePath + ".json";
    if (!scene) {
        Log::Error(sceneFile + ": the game scene does not load; the game cannot start");
        return false;
    }
    // Faults from here on clear this flag instead of returning, so that one run logs them all. A
    // scene that fails to load returns early because every later lookup reads from it.
    bool ok = true;

    // The player.
    float radius = RoomTemplateCheck::kPlayerRadius;
    const Json* prefab = FindField(scene->roots(), "LevelManager", "playerPrefab");
    if (!prefab || !prefab->is_string() || prefab->get<std::string>().empty()) {
        Log::Error(sceneFile + ": the LevelManager names no player template (playerPrefab)");
        ok = false;
    } else if (const Template* player = templates.Load(prefab->get<std::string>())) {
        // Without a numeric radius the default stays in force, as it does when the player fails to
        // load, so the rooms can still be checked.
        if (const Json* r = player->FindValue("CircleCollider2D", "radius"); r && r->is_number()) radius = r->get<float>();
    } else {
        Log::Error(prefab->get<std::string>() + ".json: the player template does not load; the game cannot start");
        ok = false;
    }

    // The floors: a picture each that can be played, and what kinds of room those pictures hold.
    std::set<std::pair<int, RoomTemplateType>> needed;
    auto& pictures = engine.Service<LevelMapPictures>();
    for (int level = 1; level <= WorldManager::kLastLevel; ++level) {
        const std::string field = "mapSpritesLevel" + std::to_string(level);
        std::vector<std::string> set = Paths(FindField(scene->roots(), "WorldManager", field));
        int playable = 0;
        for (const std::string& path : set) {
            auto picture = pictures.Get(path);  // an unreadable file is logged by the loader
            if (!picture) continue;
            auto faults = LevelMapRules::Blocking(*picture, level);
            for (auto& f : faults) Log::Error(f + "; the picture is skipped");
            if (!faults.empty()) continue;
            ++playable;
            std::shared_ptr<MapRoomPoint> spawn;
            // Collects the union over the floor's playable pictures: if one holds a portal room
            // and another only normal rooms, both kinds are needed. The spawn point is an output
            // that Scan requires and is not used here.
            for (auto& cell : WorldManager::Scan(picture, spawn)) needed.insert({level, cell->roomTemplateType});
        }
        if (playable == 0) {
            Log::Error(sceneFile + ": WorldManager " + field + ": no level-map picture of floor " +
                       std::to_string(level) + " can be played (" + std::to_string(set.size()) +
                       " listed); the game cannot start");
            ok = false;
        }
    }

    // The rooms: every template of a kind a floor holds, each refused on its own fault.
    for (const RoomList& list : kRoomLists) {
        std::vector<std::string> paths = Paths(FindField(scene->roots(), "RoomManager", list.field));
        int good = 0;
        for (const std::string& path : paths) {
            auto faults = RoomTemplateCheck::Faults(engine, path, radius);
            if (faults.empty()) {
                ++good;
                continue;
            }
            for (auto& f : faults) Log::Error(f + "; the room template is not used");
            RoomTemplateCheck::refused.insert(path);
        }
        // An empty or wholly refused list is fatal only if a playable picture of that floor holds
        // the kind. Three bad floor 2 portal templates are logged and refused, but do not stop the
        // start if no floor 2 picture has a portal room.
        if (good == 0 && needed.count({list.level, list.kind})) {
            Log::Error(sceneFile + ": RoomManager " + list.field + ": no usable " +
                       std::string(RoomTemplateTypeName(list.kind)) + " room template for floor " +
                       std::to_string(list.level) + " (" + std::to_string(paths.size()) +
                       " listed); the game cannot start");
            ok = false;
        }
    }
    return ok;
}

}  // namespace ff
