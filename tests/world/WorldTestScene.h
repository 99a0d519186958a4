#pragma once
// A headless game scene for the world's tests: the game's own templates (exits, bars, chests,
// portals, signposts, interface) seen through a fresh assets folder that also holds small
// fixture rooms and stand-in enemies written by the test, plain test tiles made in code, the
// managers of the world and a player character.
//
// Fixture rooms are drawn as rows of characters, top row first:
//   '#' wall over floor   '.' floor   ' ' nothing   'C' floor with the centre marker
//   'U' 'D' 'L' 'R'       a doorway cell (floor) holding the marker of that side
// Each side marker gets one doorway child "Out0" on its cell and a child "Collider" one unit
// outside. The edge and shadow layers hold the edge tile on every wall cell beside floor.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "achievements/AchievementsComponents.h"
#include "foundation/FoundationComponents.h"
#include "foundation/LevelDataManager.h"
#include "foundation/PlayerDataUtility.h"
#include "interface/InterfaceComponents.h"
#include "pathfinding/AStarManager.h"
#include "pathfinding/PathfindingComponents.h"
#include "platform/audio/AudioComponents.h"
#include "platform/character/Character.h"
#include "platform/character/CharacterComponents.h"
#include "platform/core/Entity.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/RenderComponents.h"
#include "platform/templates/ComponentRegistry.h"
#include "platform/templates/Templates.h"
#include "platform/tilemap/Tile.h"
#include "platform/tilemap/TileAssets.h"
#include "platform/tilemap/TilemapComponents.h"
#include "platform/ui/UiComponents.h"
#include "support/TestScene.h"
#include "world/EnemyManager.h"
#include "world/LevelMapPictures.h"
#include "world/RoomManager.h"
#include "world/RoomTilesManager.h"
#include "game/GameComponents.h"
#include "world/WorldComponents.h"
#include "world/WorldManager.h"
#include "world/WorldViewComponents.h"

namespace ff::test {

namespace fs = std::filesystem;

/// A temporary folder that shows the game's assets and adds the test's own files.
class FixtureAssets {
public:
    FixtureAssets() {
        static int counter = 0;
        root_ = fs::temp_directory_path() / ("ff-world-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::remove_all(root_);
        fs::create_directories(root_ / "data");
        const fs::path assets = FF_ASSETS_DIR;
        for (const char* shared :
             {"World", "UI", "Sprites", "Json", "Fonts", "Audio", "Tiles", "Player", "Config", "Items", "Pickables"})
            if (fs::exists(assets / shared)) fs::create_directory_symlink(assets / shared, root_ / shared);
        for (const char* shared : {"指路标示.json", "PickupCanvas.json"})
            if (fs::exists(assets / shared)) fs::create_symlink(assets / shared, root_ / shared);
    }
    ~FixtureAssets() {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    std::string root() const { return root_.string(); }
    std::string data() const { return (root_ / "data").string(); }
    void Write(const std::string& relative, const nlohmann::ordered_json& json) const {
        fs::path p = root_ / relative;
        fs::create_directories(p.parent_path());
        std::ofstream(p) << json.dump(2);
    }
    void WriteText(const std::string& relative, const std::string& text) const {
        fs::path p = root_ / relative;
        fs::create_directories(p.parent_path());
        std::ofstream(p) << text;
    }

private:
    fs::path root_;
};

/// A room template drawn as rows; see the file comment.
inline nlohmann::ordered_json FixtureRoom(const std::string& name, const std::vector<std::string>& rows) {
    using J = nlohmann::ordered_json;
    const int h = int(rows.size());
    auto at = [&](int x, int y) -> char {
        int r = h - 1 - y;
        if (r < 0 || r >= h || x < 0 || x >= int(rows[size_t(r)].size())) return ' ';
        return rows[size_t(r)][size_t(x)];
    };
    auto isFloor = [&](char c) { return c == '.' || c == 'C' || c == 'U' || c == 'D' || c == 'L' || c == 'R'; };
    J ground = J::array(), walls = J::array(), edges = J::array();
    std::map<char, std::pair<int, int>> markers;
    int width = 0;
    for (auto& r : rows) width = std::max(width, int(r.size()));
    int minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < h; ++y) {
            char c = at(x, y);
            if (c == ' ') continue;
            ground.push_back({x, y, 0});
            if (c == '#') {
                walls.push_back({x, y, 0});
                minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
                bool edge = false;
                for (int dx = -1; dx <= 1; ++dx)
                    for (int dy = -1; dy <= 1; ++dy) edge = edge || isFloor(at(x + dx, y + dy));
                if (edge) edges.push_back({x, y, 0});
            }
            if (c != '#' && c != '.') markers[c] = {x, y};
        }
    auto layer = [](const char* n, const char* tile, const J& cells) {
        return J{{"name", n},
                 {"components", J::array({J{{"type", "Tilemap"}, {"tiles", {{"palette", {tile}}, {"cells", cells}}}}})}};
    };
    J markerNodes = J::array();
    const std::map<char, std::pair<std::string, std::pair<int, int>>> sides = {
        {'U', {"Up", {0, 1}}}, {'D', {"Down", {0, -1}}}, {'L', {"Left", {-1, 0}}}, {'R', {"Right", {1, 0}}}};
    for (auto& [c, side] : sides) {
        auto it = markers.find(c);
        if (it == markers.end()) continue;
        auto [x, y] = it->second;
        markerNodes.push_back(
            {{"template", "World/Exit" + side.first},
             {"name", "*" + side.first},
             {"position", {x + 0.5, y + 0.5}},
             {"children",
              J::array({J{{"name", "Out0"}}, J{{"name", "Collider"}, {"position", {side.second.first, side.second.second}}}})}});
    }
    if (auto it = markers.find('C'); it != markers.end())
        markerNodes.push_back({{"name", "*Center"}, {"position", {it->second.first + 0.5, it->second.second + 0.5}}});
    return J{{"name", name},
             {"components",
              J::array({J{{"type", "RoomTilesManager"},
                          {"groundTile", "Test/Ground"},
                          {"wallsTile", "Test/Walls"},
                          {"wallsToGroundTile", "Test/Edge"},
                          {"groundDecorationTile", "Test/Deco"},
                          {"leftUpPos", {minX, maxY}},
                          {"rightDownPos", {maxX, minY}}}})},
             {"children", J::array({layer("Ground", "Test/Ground", ground), layer("Walls", "Test/Walls", walls),
                                    layer("WallsToGround", "Test/Edge", edges), layer("Shadow", "Test/Edge", edges),
                                    layer("GroundDecoration", "Test/Deco", J::array()),
                                    J{{"name", "*PlayerPosition"}, {"children", markerNodes}},
                                    J{{"name", "Colliders"}}})}};
}

inline const std::vector<std::string> kPlainRoom = {
    "####U#####",  //
    "#........#",  //
    "#........#",  //
    "L...C....R",  //
    "#........#",  //
    "#........#",  //
    "#........#",  //
    "####D#####",  //
};

/// Every component kind the world's templates and rooms use, and the world's tile kind.
inline void RegisterWorldTestComponents(Engine& engine) { RegisterGameComponents(engine); }

class WorldTestScene {
public:
    /// `build` may write more fixture files before the engine starts.
    explicit WorldTestScene(const std::function<void(FixtureAssets&)>& build = {})
        : assets_(), ts_(Config(assets_)) {
        WriteStandardFixtures();
        if (build) build(assets_);
        RegisterWorldTestComponents(engine());
        PlayerDataUtility::Bind(engine());
        PlayerDataUtility::当前游戏难度 = 游戏难度::简单;
        AddTiles();
    }
    ~WorldTestScene() { PlayerDataUtility::Unbind(); }

    static EngineConfig Config(const FixtureAssets& a) {
        EngineConfig c = TestScene::DefaultConfig();
        c.assetsDir = a.root();
        c.dataDir = a.data();
        return c;
    }

    Engine& engine() { return ts_.engine(); }
    Scene& scene() { return ts_.scene(); }
    Templates& templates() { return engine().Service<Templates>(); }
    FixtureAssets& assets() { return assets_; }
    void Step(int frames = 1) { ts_.Step(frames); }
    void StepSeconds(float s) { ts_.StepSeconds(s); }

    /// The managers: grid, level table, world (not entering a level by itself), rooms with the
    /// fixture room for every kind and level and the three test biomes, and enemies.
    void AddManagers(bool withEnemies = true) {
        Entity* m = scene().CreateEntity("Managers");
        m->AddComponent<AStarManager>();
        m->AddComponent<LevelDataManager>();
        if (withEnemies) m->AddComponent<EnemyManager>()->enemyFolder = "Enemy/";
        world = m->AddComponent<WorldManager>();
        world->enterLevelOnStart = false;
        Entity* r = scene().CreateEntity("Rooms");
        rooms = r->AddComponent<RoomManager>();
        for (auto* list : {&rooms->roomSpawnTemplates, &rooms->roomTemplates, &rooms->roomPortalTemplates,
                           &rooms->level2RoomTemplates, &rooms->level2RoomPortalTemplates, &rooms->level3RoomTemplates,
                           &rooms->level3RoomPortalTemplates, &rooms->level4RoomPortalTemplates})
            list->push_back(TemplateRef("Rooms/Plain", &templates()));
        rooms->biomes = {TestBiome(BiomeType::Forest, true), TestBiome(BiomeType::DungeonBlue, true),
                         TestBiome(BiomeType::DungeonGray, false)};
        rooms->chestBlueprint = TemplateRef("World/Chest", &templates());
    }

    Biome TestBiome(BiomeType type, bool edge) {
        Biome b;
        b.BiomeType = type;
        b.groundTile = tiles["Test/Ground"];
        b.wallsTile = tiles["Test/Walls"];
        if (edge) b.wallsToGroundTile = tiles["Test/Edge"];
        b.groundDecorationTile = tiles["Test/Deco"];
        b.lockPlayerInEntity = TemplateRef("World/Bar", &templates());
        return b;
    }

    /// A player character at `at`: tagged, on the player layer, a small kinematic body.
    Entity* AddPlayer(Vec2 at = {}) {
        Entity* p = scene().CreateEntity("Player");
        p->SetTag("Player");
        p->SetLayer(Layers::Player);
        p->SetPosition(at);
        p->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
        p->AddComponent<CircleCollider2D>()->SetRadius(0.3f);
        p->AddComponent<Character>()->characterType = CharacterTypes::Player;
        player = p;
        return p;
    }

    /// A level picture made in code, known to the picture service by `name`.
    std::string AddMap(const std::string& name, const std::vector<std::string>& rows) {
        engine().Service<LevelMapPictures>().Add(LevelMapPicture::FromRows(name, rows));
        return name;
    }

    /// Builds a fixture room as the room builder would not: cloned at the origin, tiles dressed.
    RoomTilesManager* CloneRoom(const std::string& path) {
        Entity* e = templates().Instantiate(path);
        return e ? e->GetComponent<RoomTilesManager>() : nullptr;
    }

    /// The test tiles by name: ground, walls (solid), edge, decoration and a second ground.
    std::map<std::string, TilePtr> tiles;
    WorldManager* world = nullptr;
    RoomManager* rooms = nullptr;
    Entity* player = nullptr;

private:
    void AddTiles() {
        auto& ta = engine().Service<TileAssets>();
        for (const char* n : {"Test/Ground", "Test/Edge", "Test/Deco", "Test/Ground2", "Test/Edge2"}) {
            tiles[n] = Tile::Make(n, "");
            ta.Add(tiles[n]);
        }
        for (const char* n : {"Test/Walls", "Test/Walls2"}) {
            tiles[n] = Tile::Make(n, "", TileColliderType::Grid);
            ta.Add(tiles[n]);
        }
    }

    void WriteStandardFixtures() {
        assets_.Write("Rooms/Plain.json", FixtureRoom("Plain", kPlainRoom));
        for (int level = 1; level <= 4; ++level)
            for (std::string k : {"1", "2", "3", "4", "5", "6_Boss"}) {
                std::string name = "M_" + std::to_string(level) + "_" + k;
                assets_.Write("Enemy/" + name + ".json",
                              {{"name", name},
                               {"tag", "Enemy"},
                               {"layer", "Enemies"},
                               {"components", {{{"type", "Health"}, {"initialHealth", 5}, {"maximumHealth", 5}},
                                               {{"type", "CircleCollider2D"}, {"radius", 0.3}}}}});
            }
    }

    FixtureAssets assets_;
    TestScene ts_;
};

}  // namespace ff::test
