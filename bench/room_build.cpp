// Building a room as the game does, from the shipped content: the room builder clones a Tiled
// room template, dresses it in the level's biome, registers its cells with the walkability grid,
// places the player, walls up and bars the exits, scatters the biome's decorations and a chest,
// places the stand-in enemies, and finishes over three frames. One iteration is one new room of
// level 1 to 3 (the template list of its kind), the frames included; the room is destroyed
// again outside the timing. Counters: entities made per room.
#include <benchmark/benchmark.h>

#include "foundation/FoundationComponents.h"
#include "foundation/LevelDataManager.h"
#include "foundation/PlayerDataUtility.h"
#include "interface/InterfaceComponents.h"
#include "achievements/AchievementsComponents.h"
#include "pathfinding/AStarManager.h"
#include "pathfinding/PathfindingComponents.h"
#include "platform/audio/AudioComponents.h"
#include "platform/character/CharacterComponents.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/render/RenderComponents.h"
#include "platform/templates/ComponentRegistry.h"
#include "platform/templates/Templates.h"
#include "platform/tilemap/TileAssets.h"
#include "platform/tilemap/TilemapComponents.h"
#include "platform/ui/UiComponents.h"
#include "world/LevelMapPicture.h"
#include "world/RoomManager.h"
#include "game/GameComponents.h"
#include "world/WorldComponents.h"
#include "world/WorldManager.h"
#include "world/WorldViewComponents.h"

using namespace ff;

namespace {

struct Game {
    Engine engine;
    WorldManager* world = nullptr;
    RoomManager* rooms = nullptr;

    static EngineConfig Config() {
        EngineConfig c;
        c.assetsDir = FF_ASSETS_DIR;
        c.dataDir = "/tmp";
        return c;
    }

    Game() : engine(Config()) {
        Log::SetConsoleLevel(LogLevel::Error);
        RegisterGameComponents(engine);
        PlayerDataUtility::Bind(engine);
        engine.scenes().Add({"Game", nullptr, {}});
        engine.scenes().LoadScene(0);
        Scene& scene = *engine.activeScene();
        Entity* m = scene.CreateEntity("Managers");
        m->AddComponent<AStarManager>();
        m->AddComponent<LevelDataManager>();
        Entity* p = scene.CreateEntity("Player");
        p->SetTag("Player");
        engine.Service<Templates>().Instantiate("World/World", nullptr, [](Entity& root) {
            root.GetComponent<WorldManager>()->enterLevelOnStart = false;
        });
        world = WorldManager::Instance.get();
        rooms = RoomManager::Instance.get();
        engine.Frame(1.f / 60.f);
    }
    ~Game() { PlayerDataUtility::Unbind(); }
};

void BM_BuildRoom(benchmark::State& state) {
    const int level = int(state.range(0));
    const auto kind = RoomTemplateType(state.range(1));
    Game g;
    g.world->CurrentLevel = level;
    auto picture = LevelMapPicture::FromRows("Maps/Bench", {"NNN", "NNN", "NNN"});
    int seed = 1;
    size_t made = 0, rooms = 0;
    for (auto _ : state) {
        auto cell = std::make_shared<MapRoomPoint>(1, 1, picture, Color::Black());
        cell->roomTemplateType = kind;
        cell->seed = seed++;
        g.rooms->CurrentRoomIndex = 2;
        g.rooms->SetNewRoom(cell, level, ExitDirection::Left);
        g.engine.Frame(1.f / 60.f);
        g.engine.Frame(1.f / 60.f);
        state.PauseTiming();
        made += g.engine.activeScene()->ComponentCount();
        ++rooms;
        g.engine.activeScene()->DestroyImmediate(cell->roomGrid.get());
        g.rooms->currentRoomPoint.reset();
        g.engine.Frame(1.f / 60.f);
        state.ResumeTiming();
    }
    state.counters["components"] = benchmark::Counter(double(made) / double(rooms ? rooms : 1));
}
BENCHMARK(BM_BuildRoom)
    ->ArgNames({"level", "kind"})
    ->Args({1, int(RoomTemplateType::Normal)})
    ->Args({2, int(RoomTemplateType::Normal)})
    ->Args({3, int(RoomTemplateType::Normal)})
    ->Args({1, int(RoomTemplateType::Portal)})
    ->Args({4, int(RoomTemplateType::Portal)})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
