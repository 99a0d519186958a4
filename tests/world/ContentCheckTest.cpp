// The content check: every level picture and room template the game ships (as the world's
// managers list them in assets/World/World.json) is loaded and held to the rules the code
// relies on. Each broken rule is reported on its own line, naming the file. Also: rooms whose
// Tiled map does not parse are logged and the game goes on.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <set>

#include "WorldTestScene.h"
#include "pathfinding/TileMapAStar.h"
#include "platform/character/CheckPoint.h"
#include "platform/character/Health.h"
#include "platform/core/Resources.h"
#include "platform/physics/Collider2D.h"
#include "platform/tilemap/Tilemap.h"
#include "world/LevelMapRules.h"
#include "world/MyPortal.h"
#include "world/MyRoomChest.h"
#include "world/MyTeleporter.h"
#include "world/NpcGrandpa.h"
#include "world/RoomExit.h"

namespace ff::test {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

/// The shipped assets, the world's components and a walkability grid.
class Shipped {
public:
    // Registration comes before any entity is created, so the components can be added here and
    // built from room templates later. Level entry on start is turned off, which leaves the grid
    // to the rooms that CheckRoom initialises.
    Shipped() {
        RegisterWorldTestComponents(ts.engine());
        Entity* m = ts.scene().CreateEntity("Managers");
        grid = m->AddComponent<AStarManager>();
        m->AddComponent<LevelDataManager>();
        world = m->AddComponent<WorldManager>();
        world->enterLevelOnStart = false;
        // A missing or unreadable World.json leaves worldJson null. Looping over the null value
        // below then adds nothing, so the tests report lists of 0 entries instead of stopping
        // here.
        const Json* w = ts.engine().resources().LoadJson("World/World");
        if (w) worldJson = *w;
        // Keyed by type name, so if two components share a type the later one replaces the
        // earlier.
        for (auto& c : worldJson["components"]) components[c["type"].get<std::string>()] = c;
    }
    // Reads a list of paths from one component's JSON. An absent component or field comes out as
    // an empty list, because indexing creates a null value and a null value has no elements. An
    // element that is not a string throws.
    std::vector<std::string> Strings(const std::string& component, const std::string& field) {
        std::vector<std::string> out;
        for (auto& v : components[component][field]) out.push_back(v.get<std::string>());
        return out;
    }

    // Declared first, so it is destroyed last. The raw pointers below belong to its scene and are
    // valid only as long as it lives.
    TestScene ts;
    AStarManager* grid = nullptr;
    WorldManager* world = nullptr;
    Json worldJson;
    std::map<std::string, Json> components;
};

// Collects broken rules instead of failing at the first one, so a single run shows them all.
// Nothing fails until Report is called, so each test has to end with it.
struct Faults {
    std::vector<std::string> lines;
    void Add(const std::string& where, const std::string& what) { lines.push_back(where + ": " + what); }
    void Report() const {
        for (auto& l : lines) ADD_FAILURE() << l;
    }
};

// Works in both directions: each listed picture must load and pass the rules of its level, and
// each PNG in the Maps folder must be listed by some level.
TEST(ContentCheck, EveryLevelPictureKeepsTheLevelRules) {
    Shipped s;
    Faults faults;
    std::set<std::string> listed;
    for (int level = 1; level <= 4; ++level) {
        auto paths = s.Strings("WorldManager", "mapSpritesLevel" + std::to_string(level));
        // Levels 1 to 3 need three pictures each and level 4 needs two. That makes 3 + 3 + 3 + 2 =
        // 11, the total expected further down.
        const size_t wanted = level == 4 ? 2 : 3;
        if (paths.size() < wanted)
            faults.Add("World/World.json", "level " + std::to_string(level) + " lists " + std::to_string(paths.size()) +
                                               " pictures; at least " + std::to_string(wanted) + " are wanted");
        for (auto& path : paths) {
            // Recorded before the picture is read, so an unreadable file is reported once and not
            // a second time as unlisted.
            listed.insert(path);
            auto picture = s.ts.engine().Service<LevelMapPictures>().Get(path);
            if (!picture) {
                faults.Add(path + ".png", "cannot be read");
                continue;
            }
            // The rule check returns finished messages, so they are appended as they are, without
            // a prefix from Add.
            for (auto& f : LevelMapRules::Check(*picture, level)) faults.lines.push_back(f);
        }
    }
    // Counts distinct paths. A picture shared by two levels counts once and can bring the total
    // below 11 even when each list is long enough.
    EXPECT_GE(listed.size(), 11u);
    // List entries carry no extension, so a file Maps/X.png is looked up as "Maps/X". Subfolders
    // are not entered.
    for (auto& e : fs::directory_iterator(fs::path(FF_ASSETS_DIR) / "Maps"))
        if (e.path().extension() == ".png" && !listed.contains("Maps/" + e.path().stem().string()))
            faults.Add("Maps/" + e.path().filename().string(), "is in no level's list");
    faults.Report();
}

/// Walkable cells reached from `from` through the grid's walkable set.
std::set<Vec2i> Reach(const CellSet& walk, Vec2i from) {
    // Breadth-first flood fill. The result contains the start cell itself, so it is empty only
    // when the start is not walkable, and CheckRoom relies on that to judge the centre marker.
    std::set<Vec2i> seen;
    if (!walk.contains(from)) return seen;
    std::deque<Vec2i> q{from};
    seen.insert(from);
    while (!q.empty()) {
        Vec2i c = q.front();
        q.pop_front();
        // Only the four straight neighbours count. Two floor cells that touch at a corner are not
        // connected.
        for (Vec2i d : {Vec2i{0, 1}, Vec2i{1, 0}, Vec2i{0, -1}, Vec2i{-1, 0}}) {
            Vec2i n = c + d;
            // A cell is marked when it is queued, not when it is taken out, so it enters the queue
            // once even if several neighbours reach it.
            if (walk.contains(n) && seen.insert(n).second) q.push_back(n);
        }
    }
    return seen;
}

// Builds the room from its template, checks its structure, then lets it fill the walkability grid
// and checks that a player can get around in it. A fault that leaves later steps nothing to work
// on ends the check early; other faults are collected and the check continues.
void CheckRoom(Shipped& s, const std::string& path, RoomTemplateType kind, Faults& faults) {
    const std::string file = path + ".json";
    Templates& templates = s.ts.engine().Service<Templates>();
    Entity* room = templates.Instantiate(path);
    if (!room) return faults.Add(file, "does not load");
    auto* tiles = room->GetComponent<RoomTilesManager>();
    if (!tiles) return faults.Add(file, "has no RoomTilesManager on its root");

    struct Layer {
        const char* name;
        Tilemap* map;
    } layers[] = {{"Ground", tiles->groundMap.get()},
                  {"Walls", tiles->wallsMap.get()},
                  {"WallsToGround", tiles->wallsToGroundMap.get()},
                  {"Shadow", tiles->shadowMap.get()},
                  {"GroundDecoration", tiles->groundDecorationMap.get()}};
    // Every missing layer is named before the return below, which happens only without ground or
    // walls, the two layers the later cell checks read.
    for (auto& l : layers)
        if (!l.map) faults.Add(file, std::string("no tile layer \"") + l.name + "\"");
    if (!tiles->groundMap || !tiles->wallsMap) return;
    if (tiles->groundMap->tileCount() == 0) faults.Add(file, "the floor layer is empty (tiles that do not load?)");
    if (tiles->wallsMap->tileCount() == 0) faults.Add(file, "the walls layer is empty");
    for (const char* t : {"Tiles/Forest/Ground", "Tiles/Forest/Walls"})
        if (!s.ts.engine().Service<TileAssets>().Get(t)) faults.Add(file, std::string("tile ") + t + " does not load");

    // The stored corners are copied first because the recalculation writes to the same two fields.
    // If the values differ afterwards, the file's corners do not match its walls.
    Vec2i leftUp = tiles->leftUpPos, rightDown = tiles->rightDownPos;
    tiles->CalculateRoomGridCorner();
    if (tiles->leftUpPos != leftUp || tiles->rightDownPos != rightDown)
        faults.Add(file, "its corner cells are not those of its walls");

    Entity* markers = room->Find(RoomTilesManager::kPlayerPosition);
    if (!markers) return faults.Add(file, "no \"*PlayerPosition\"");
    // A missing "Colliders" is reported but does not end the check. The search for stray obstacles
    // below then skips every collider, so the one cause does not produce a fault per obstacle.
    Entity* colliders = room->Find(RoomTilesManager::kColliders);
    if (!colliders) faults.Add(file, "no \"Colliders\"");
    else
        for (int i = 0; i < colliders->ChildCount(); ++i) {
            Entity* c = colliders->Child(i);
            bool holds = false;
            // One collider on the obstacle layer anywhere under the child is enough; its other
            // colliders may be on different layers.
            for (Collider2D* col : c->GetComponentsInChildren<Collider2D>(true)) holds = holds || col->entity()->layer() == Layers::Obstacles;
            if (!holds) faults.Add(file, "\"Colliders\" child \"" + c->name() + "\" has no collider on \"Obstacles\"");
        }
    // What stands on the floor stands under "Colliders", or the grid would place things on it.
    for (Collider2D* col : room->GetComponentsInChildren<Collider2D>(true)) {
        Entity* e = col->entity();
        if (e->layer() != Layers::Obstacles || !colliders || e->IsChildOf(colliders) || e == colliders) continue;
        if (e->IsChildOf(markers) || e->GetComponentInParent<Tilemap>()) continue;  // doorway stops, walls
        faults.Add(file, "\"" + e->name() + "\" is an obstacle outside \"Colliders\"");
    }

    // The room's own tiles serve as the biome, so the room can be initialised without choosing one
    // of the biomes in World.json.
    Biome own;
    own.groundTile = tiles->groundTile;
    own.wallsTile = tiles->wallsTile;
    own.wallsToGroundTile = tiles->wallsToGroundTile;
    own.groundDecorationTile = tiles->groundDecorationTile;
    tiles->Init(own);
    // The grid is read only after Init and these two removals: mapWalkDic feeds the flood fill and
    // groundSeedDic the count of free cells. Reading earlier would count cells covered by
    // obstacles as free.
    s.grid->GroundSeedDicRemoveColliders();
    s.grid->MapWalkDicRemoveColliders();

    Entity* centre = markers->Find("*Center");
    if (!centre) return faults.Add(file, "no marker \"*Center\"");
    Vec2i centreCell = TileMapAStar::V3ToV3Int(centre->position());
    std::set<Vec2i> reach = Reach(s.grid->mapWalkDic, centreCell);
    // With an empty result the check still goes on, so each side that has its marker will also
    // report that its inner place cannot be reached.
    if (reach.empty()) faults.Add(file, "the centre marker is not on walkable floor");
    for (ExitDirection side : kExitSides) {
        const std::string marker = MarkerName(side);
        Entity* m = markers->Find(marker);
        if (!m) {
            faults.Add(file, "no marker \"" + marker + "\"");
            continue;
        }
        if (!m->GetComponent<RoomExit>()) faults.Add(file, "marker \"" + marker + "\" has no RoomExit");
        int doorway = 0;
        for (int i = 0; i < m->ChildCount(); ++i) {
            Entity* c = m->Child(i);
            // Children with "Collider" in their name are not doorway cells, so they are neither
            // counted nor required to be open floor. They do count for the kept cells below.
            if (c->name().find("Collider") != std::string::npos) continue;
            ++doorway;
            Vec2i cell = TileMapAStar::V3ToV3Int(c->position());
            // Open floor means a ground tile with no wall tile on the same cell.
            if (!tiles->groundMap->HasTile(cell) || tiles->wallsMap->HasTile(cell))
                faults.Add(file, "doorway cell \"" + c->name() + "\" of " + marker + " is no open floor");
        }
        if (doorway == 0) faults.Add(file, "marker \"" + marker + "\" has no doorway cells");
        // The player's place inside the doorway and the cell beyond it are kept clear (every
        // child of a marker takes its cell out of the spawn candidates), so nothing solid can
        // close the doorway from inside.
        std::set<Vec2i> kept;
        for (int i = 0; i < m->ChildCount(); ++i) kept.insert(TileMapAStar::V3ToV3Int(m->Child(i)->position()));
        // The exit offset points out of the room, so subtracting it moves inwards. With an offset
        // of (1, 0) and a marker at (10, 0), the player's place is at (9, 0) and the second cell
        // is one step further in.
        Vec2i step = ExitOffset(side);
        Vec2i place = TileMapAStar::V3ToV3Int(m->position() - Vec2(float(step.x), float(step.y)));
        for (Vec2i c : {place, place - step})
            if (!kept.contains(c))
                faults.Add(file, "the floor at " + std::to_string(c.x) + "," + std::to_string(c.y) + " inside " + marker +
                                     " is not kept clear by a child of the marker");
        // The same spot as `place`, now tested against the flood fill. A cell can be kept clear of
        // spawns and still be cut off from the centre by walls or obstacles.
        Vec2 in = m->position() + Vec2(ExitOffset(side).x, ExitOffset(side).y) * -1.f;
        if (!reach.contains(TileMapAStar::V3ToV3Int(in)))
            faults.Add(file, "the player's place inside " + marker + " cannot be walked to from the centre");
    }
    // Exactly 30 free cells still pass.
    if (s.grid->groundSeedDic.size() < 30)
        faults.Add(file, "only " + std::to_string(s.grid->groundSeedDic.size()) + " free floor cells for enemies");

    // The kind comes from the list that named the room, not from the room file, so these extra
    // demands follow how World.json uses it.
    if (kind == RoomTemplateType::Spawn) {
        if (!centre->GetComponent<CheckPoint>()) faults.Add(file, "the spawn room's centre carries no CheckPoint");
        if (!room->FindDeep("NpcGrandpa") || !room->FindDeep("NpcGrandpa")->GetComponent<NpcGrandpa>())
            faults.Add(file, "no old man (NpcGrandpa)");
        for (int i = 1; i <= 5; ++i)
            if (!room->FindDeep("pos" + std::to_string(i))) faults.Add(file, "no shop place pos" + std::to_string(i));
        Entity* home = room->FindDeep("HomeChest");
        if (!home || !home->GetComponent<MyRoomChest>()) faults.Add(file, "no home chest");
    }
    if (kind == RoomTemplateType::Portal) {
        auto portals = room->GetComponentsInChildren<MyPortal>(true);
        if (portals.size() != 1) faults.Add(file, std::to_string(portals.size()) + " portals; one is wanted");
        // The teleporter must be set, switched off by its own flag, carry a MyTeleporter and sit
        // below the portal. The null test comes first because the other conditions dereference it.
        for (MyPortal* p : portals)
            if (!p->teleporter || p->teleporter->activeSelf() || !p->teleporter->GetComponent<MyTeleporter>() ||
                !p->teleporter->IsChildOf(p->entity()))
                faults.Add(file, "the portal's teleporter must be an inactive child with a MyTeleporter");
    }
    // All rooms of the test share one scene, so a room that gets this far is removed before the
    // next one is created.
    s.ts.scene().DestroyImmediate(room);
}

TEST(ContentCheck, EveryRoomTemplateHasWhatTheRoomBuilderNeeds) {
    Shipped s;
    Faults faults;
    struct List {
        const char* field;
        RoomTemplateType kind;
        size_t wanted;
    };
    // The minimums add up to 1 + 4 + 1 + 4 + 1 + 4 + 1 + 1 = 17, the number of distinct rooms
    // expected below. Level 4 has only a portal list here.
    const List lists[] = {{"roomSpawnTemplates", RoomTemplateType::Spawn, 1},
                          {"roomTemplates", RoomTemplateType::Normal, 4},
                          {"roomPortalTemplates", RoomTemplateType::Portal, 1},
                          {"level2RoomTemplates", RoomTemplateType::Normal, 4},
                          {"level2RoomPortalTemplates", RoomTemplateType::Portal, 1},
                          {"level3RoomTemplates", RoomTemplateType::Normal, 4},
                          {"level3RoomPortalTemplates", RoomTemplateType::Portal, 1},
                          {"level4RoomPortalTemplates", RoomTemplateType::Portal, 1}};
    std::set<std::string> listed;
    for (const List& l : lists) {
        auto paths = s.Strings("RoomManager", l.field);
        if (paths.size() < l.wanted)
            faults.Add("World/World.json", std::string(l.field) + " lists " + std::to_string(paths.size()) +
                                               " rooms; at least " + std::to_string(l.wanted) + " are wanted");
        for (auto& p : paths) {
            listed.insert(p);
            // A room named in two lists is checked once per list, each time as that list's kind,
            // but counts once in `listed`.
            CheckRoom(s, p, l.kind, faults);
        }
    }
    EXPECT_GE(listed.size(), 17u);
    for (auto& e : fs::recursive_directory_iterator(fs::path(FF_ASSETS_DIR) / "Rooms")) {
        if (e.path().extension() != ".json") continue;
        // Turns a path such as Rooms/A/B.json under the assets folder into "Rooms/A/B". The
        // generic form uses forward slashes on every platform, as the lists do; native separators
        // would not match on Windows.
        std::string rel = fs::relative(e.path(), FF_ASSETS_DIR).replace_extension().generic_string();
        if (!listed.contains(rel)) faults.Add(rel + ".json", "is in no list of the room builder");
    }
    faults.Report();
}

TEST(ContentCheck, TheBiomesDecorationsBarsChestAndEnemiesAllLoad) {
    Shipped s;
    Faults faults;
    Templates& templates = s.ts.engine().Service<Templates>();
    TileAssets& tileAssets = s.ts.engine().Service<TileAssets>();
    std::set<std::string> biomes;
    for (auto& b : s.components["RoomManager"]["biomes"]) {
        std::string name = b["BiomeType"].get<std::string>();
        biomes.insert(name);
        for (const char* t : {"groundTile", "wallsTile", "wallsToGroundTile", "groundDecorationTile"}) {
            // A tile may be left out: indexing a missing key gives null, so an absent field and an
            // explicit null are both skipped.
            if (b[t].is_null()) continue;
            if (!tileAssets.Get(b[t].get<std::string>())) faults.Add("biome " + name, b[t].get<std::string>() + " does not load");
        }
        for (auto& d : b["decorations"]) {
            for (auto& e : d["entities"])
                if (!templates.Load(e.get<std::string>())) faults.Add("biome " + name, e.get<std::string>() + " does not load");
            // A clearance of 0 is accepted; only values below it are faults.
            for (auto& c : d["upDownLeftRightDistance"])
                if (c.get<float>() < 0) faults.Add("biome " + name, "a negative clearance");
        }
        if (!templates.Load(b["lockPlayerInEntity"].get<std::string>())) faults.Add("biome " + name, "its bar does not load");
    }
    for (const char* b : {"Forest", "DungeonBlue", "DungeonGray"})
        if (!biomes.contains(b)) faults.Add("World/World.json", std::string("no biome ") + b);
    if (!templates.Load(s.components["RoomManager"]["chestBlueprint"].get<std::string>()))
        faults.Add("World/World.json", "the chest does not load");
    if (!templates.Load(RoomExit::kSignpostTemplate)) faults.Add("指路标示.json", "does not load");

    // Every enemy a room can ask for.
    std::string folder = s.components["EnemyManager"]["enemyFolder"].get<std::string>();
    // Starts with six names for each of levels 1 to 3, from M_1_1 to M_3_6_Boss, then adds
    // whatever the spawn table names. Repeated names are kept and checked again.
    std::vector<std::string> names;
    for (int level = 1; level <= 3; ++level)
        for (std::string k : {"1", "2", "3", "4", "5", "6_Boss"}) names.push_back("M_" + std::to_string(level) + "_" + k);
    for (auto& row : EnemySpawnDataList::Read(s.ts.engine()))
        for (size_t start = 0; start < row.enemySpawnString.size();) {
            size_t comma = row.enemySpawnString.find(',', start);
            std::string entry = row.enemySpawnString.substr(start, comma - start);
            names.push_back(entry.substr(0, entry.find(':')));
            start = comma == std::string::npos ? row.enemySpawnString.size() : comma + 1;
        }
    for (auto& n : names) {
        const Template* t = templates.Load(folder + n);
        if (!t) {
            faults.Add(folder + n + ".json", "does not load");
            continue;
        }
        // The tag can be read from the loaded template, but the health component is looked up on a
        // real instance, on its root entity.
        if (t->root().tag != "Enemy") faults.Add(folder + n + ".json", "is not tagged \"Enemy\"");
        Entity* e = templates.Instantiate(*t);
        if (!e || !e->GetComponent<Health>()) faults.Add(folder + n + ".json", "has no health component");
    }
    faults.Report();
}

TEST(ContentCheck, ARoomWhoseTiledMapDoesNotParseIsLoggedAndTheGameGoesOn) {
    // The room file itself is valid JSON and only the map it points to is broken, so the failure
    // happens while the room is being built.
    WorldTestScene w([](FixtureAssets& a) {
        a.WriteText("Rooms/Broken.tmx", "<map width=\"3\" <<< not xml");
        a.Write("Rooms/Broken.json", {{"name", "Broken"},
                                      {"components", {{{"type", "TiledMap"}, {"map", "Rooms/Broken.tmx"}},
                                                      {{"type", "RoomTilesManager"}}}}});
    });
    w.AddManagers();
    w.AddPlayer();
    w.Step();
    // As the only normal room template, the broken room is the one that must be picked for the
    // room to the right.
    w.rooms->roomTemplates = {TemplateRef("Rooms/Broken", &w.templates())};
    w.world->mapSpritesLevel1 = {w.AddMap("Maps/B", {"SN"})};
    w.world->PlayerEnterNewLevel(1);
    w.Step(2);
    // Capturing starts after the level has been entered, so the error found below must come from
    // moving into the broken room.
    LogCapture log;
    w.world->PlayerEnterExit(ExitDirection::Right, 1);
    w.StepSeconds(0.5f);
    EXPECT_TRUE(log.Contains("Rooms/Broken.tmx", LogLevel::Error));
    // The move must complete: the index has advanced and building has ended, instead of hanging on
    // the room that could not be read.
    EXPECT_EQ(w.rooms->CurrentRoomIndex, 1);
    EXPECT_FALSE(w.rooms->IsBuilding());
}

}  // namespace
}  // namespace ff::test
