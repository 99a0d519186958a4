// One frame of a room of the shipped roster: 50 enemies cloned from the game's own templates
// (the five kinds of each of floors 1 to 3, round and round), each running its real behaviour
// tree with its path agent, attack phases, weapon, speech and sleep, in a walled arena read into
// the path grid, round a standing player that outlasts the fight; the enemies' own shots plus
// filler shots keep 500 in flight. Warm: the trees, agents and pools have run for twenty seconds
// of game time before timing starts.
//
// Counters: allocations per frame once warm (a replaced global operator new; the trees, agents
// and weapons make none, and the effects and sounds a shot plays where it ends come from pools:
// what is still counted is a boss changing weapons, which builds the new weapon and its shot
// pool in one frame, the enemies' speech, their weapon-warning blinks and the player's hurt
// invincibility, which start routines), shots live, enemies whose tree runs, enemy shots fired
// per second.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "achievements/AchievementManager.h"
#include "achievements/游戏管理器.h"
#include "combat/CharacterSkillState.h"
#include "combat/DamageNumberPool.h"
#include "combat/HurtLightSelf.h"
#include "combat/MyHealth.h"
#include "combat/MyProjectileWeapon.h"
#include "foundation/EnemyDialogDataManager.h"
#include "foundation/PlayerDataUtility.h"
#include "game/GameComponents.h"
#include "game/GameHooks.h"
#include "pathfinding/AStarManager.h"
#include "platform/behavior/BehaviorTree.h"
#include "platform/character/Character.h"
#include "platform/character/CharacterHandleWeapon.h"
#include "platform/character/TopDownController2D.h"
#include "platform/character/Weapon.h"
#include "platform/character/WeaponAim.h"
#include "platform/core/Engine.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Display.h"
#include "platform/templates/Template.h"
#include "platform/templates/Templates.h"
#include "platform/tilemap/Tile.h"
#include "platform/tilemap/Tilemap.h"
#include "player/MyCharacterSkillData.h"
#include "world/WorldManager.h"

namespace {
std::atomic<uint64_t> gAllocations{0};
}

// The replaced allocation functions pair malloc with free themselves; GCC cannot see that once
// it inlines them into callers.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void* operator new(std::size_t n) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

using namespace ff;

namespace {

constexpr int kW = 34, kH = 18;
constexpr int kEnemies = 50;
constexpr int kShots = 500;
constexpr float kFrame = 1.f / 60.f;

struct Lcg {
    uint32_t s = 4242;
    float Next() {
        s = s * 1664525u + 1013904223u;
        return float(s >> 8) / float(1u << 24);
    }
    float Range(float a, float b) { return a + (b - a) * Next(); }
};

struct Room {
    Engine engine;
    Scene* scene = nullptr;
    std::vector<Entity*> enemies;
    std::unique_ptr<Template> filler;
    MyProjectileWeapon* gun = nullptr;
    Entity* gunEntity = nullptr;
    TilePtr floor = Tile::Make("Floor", "");
    TilePtr wall = Tile::Make("Wall", "");
    Lcg rng;

    Room() : engine(Config()) {
        engine.scenes().Add({"Bench", nullptr, {}});
        engine.scenes().LoadScene(0);
        scene = engine.activeScene();
        DisplayOptions o;
        o.headless = true;
        engine.SetService(std::make_unique<Display>(engine, o)).Open();
        RegisterGameComponents(engine);
        WireGameHooks();
        PlayerDataUtility::Bind(engine);
        PlayerDataUtility::当前游戏难度 = 游戏难度::普通;
        MyCharacterSkillData::SetHealthAll(1000000000);
        scene->System<PhysicsWorld>();
        Entity* m = scene->CreateEntity("Managers");
        m->AddComponent<游戏管理器>();
        m->AddComponent<AchievementManager>();
        m->AddComponent<DamageNumberPool>();
        m->AddComponent<EnemyDialogDataManager>();
        auto* world = m->AddComponent<WorldManager>();
        world->enterLevelOnStart = false;
        world->CurrentLevel = 2;
        Arena(m->AddComponent<AStarManager>());
        Player();
        const char* kinds[] = {"M_1_1", "M_1_2", "M_1_3", "M_1_4", "M_1_5", "M_2_1", "M_2_2", "M_2_3",
                               "M_2_4", "M_2_5", "M_3_1", "M_3_2", "M_3_3", "M_3_4", "M_3_5"};
        auto& templates = engine.Service<Templates>();
        for (int i = 0; i < kEnemies; ++i) {
            Vec2 at{3.5f + float(i % 10) * 3.f, 2.5f + float(i / 10) * 3.f};
            if (Entity* e = templates.Instantiate(std::string("Enemy/") + kinds[i % 15], at)) enemies.push_back(e);
        }
        Filler();
        engine.Frame(kFrame);
    }

    static EngineConfig Config() {
        EngineConfig c;
        c.assetsDir = FF_ASSETS_DIR;
        // The player data's settings go to a folder of their own, not the working directory.
        c.dataDir = (std::filesystem::temp_directory_path() / "ff-bench-roster").string();
        std::filesystem::create_directories(c.dataDir);
        c.headless = true;
        return c;
    }

    void Arena(AStarManager* grid) {
        Entity* room = scene->CreateEntity("Arena");
        auto layer = [&](const char* name) { return scene->CreateEntity(name, room)->AddComponent<Tilemap>(); };
        Tilemap* ground = layer("Ground");
        Tilemap* walls = layer("Walls");
        Tilemap* shadow = layer("Shadow");
        for (int x = 0; x < kW; ++x)
            for (int y = 0; y < kH; ++y) {
                ground->SetTile({x, y}, floor);
                if (x == 0 || y == 0 || x == kW - 1 || y == kH - 1) walls->SetTile({x, y}, wall);
            }
        grid->SetMap(ground, walls, shadow, {0, kH - 1}, {kW - 1, 0});
        auto box = [&](Vec2 c, Vec2 size) {
            Entity* e = scene->CreateEntity("Wall");
            e->SetPosition(c);
            e->SetLayer(Layers::Obstacles);
            e->AddComponent<BoxCollider2D>()->SetSize(size);
        };
        box({kW * 0.5f, 0.5f}, {float(kW), 1.f});
        box({kW * 0.5f, kH - 0.5f}, {float(kW), 1.f});
        box({0.5f, kH * 0.5f}, {1.f, float(kH)});
        box({kW - 0.5f, kH * 0.5f}, {1.f, float(kH)});
    }

    void Player() {
        Entity* e = scene->CreateEntity("Player");
        e->SetPosition({kW * 0.5f, kH * 0.5f});
        e->SetLayer(Layers::Player);
        e->SetTag("Player");
        auto* rb = e->AddComponent<Rigidbody2D>();
        rb->SetBodyType(RigidbodyType2D::Kinematic);
        e->AddComponent<CircleCollider2D>()->SetRadius(0.3f);
        e->AddComponent<TopDownController2D>();
        e->AddComponent<ff::Character>()->characterType = CharacterTypes::Player;
        e->AddComponent<MyHealth>();
        e->AddComponent<CharacterSkillState>();
        e->AddComponent<HurtLightSelf>();
    }

    /// Shots from all over the room in all directions, fired by an enemy gun off the room, to
    /// keep 500 in flight with the roster's own.
    void Filler() {
        LogCapture quiet;
        filler = engine.Service<Templates>().Parse(nlohmann::json::parse(R"({
            "name": "Filler", "layer": "Projectile",
            "components": [
                {"type": "Rigidbody2D", "bodyType": "Kinematic"},
                {"type": "CircleCollider2D", "radius": 0.12, "isTrigger": true},
                {"type": "Health", "initialHealth": 1, "maximumHealth": 1},
                {"type": "MyProjectile", "speed": 70, "lifeTime": 3},
                {"type": "MyDamageOnTouch", "targetLayers": ["Player", "Obstacles"], "damageCaused": 1,
                 "invincibilityDuration": 0, "damageTakenEveryTime": 1, "distance": 1},
                {"type": "ProjectileSelfBoom", "waitDistanceToBoom": 9}
            ]})"), "Filler.json");
        Entity* owner = scene->CreateEntity("Gunner");
        owner->SetPosition({-50.f, -50.f});
        auto* ai = owner->AddComponent<ff::Character>();
        ai->characterType = CharacterTypes::AI;
        gunEntity = scene->CreateEntity("Gun");
        gunEntity->SetActive(false);
        gun = gunEntity->AddComponent<MyProjectileWeapon>();
        gun->timeBetweenUses = 0.f;
        gunEntity->AddComponent<WeaponAim>();
        gunEntity->SetActive(true);
        gun->pool().Fill(*scene, engine.Service<Templates>(), *filler, kShots + 100, "[Pool] Filler");
        gun->SetOwner(ai, nullptr);
    }

    int EnemyShotsLive() const {
        int n = 0;
        for (Entity* e : enemies)
            if (auto* w = dynamic_cast<ProjectileWeapon*>(e->GetComponent<CharacterHandleWeapon>()->CurrentWeapon()))
                n += w->pool().activeCount();
        return n;
    }
    int EnemyUses() const {
        int n = 0;
        for (Entity* e : enemies)
            if (Weapon* w = e->GetComponent<CharacterHandleWeapon>()->CurrentWeapon()) n += w->useCount();
        return n;
    }

    void Refill() {
        for (int live = gun->pool().activeCount() + EnemyShotsLive(); live < kShots; ++live) {
            gunEntity->SetPosition({rng.Range(1.5f, kW - 1.5f), rng.Range(1.5f, kH - 1.5f)});
            gunEntity->GetComponent<WeaponAim>()->SetCurrentAim(Vec2{1.f, 0.f}.Rotated(rng.Range(0.f, 360.f)));
            gun->WeaponInputStart();
        }
    }

    void Frame() { engine.Frame(kFrame); }
};

void BM_RosterRoomFrame(benchmark::State& state) {
    Log::SetConsoleLevel(LogLevel::Warning);  // the planting wind-up prints its speed every tick
    Room r;
    for (int i = 0; i < 60 * 20; ++i) {  // warm: many cycles of every tree, agents planned, pools at their peak
        r.Refill();
        r.Frame();
    }
    const int usesBefore = r.EnemyUses();
    uint64_t allocations = 0, frames = 0;
    for (auto _ : state) {
        r.Refill();
        uint64_t before = gAllocations.load(std::memory_order_relaxed);
        r.Frame();
        allocations += gAllocations.load(std::memory_order_relaxed) - before;
        ++frames;
    }
    int running = 0;
    for (Entity* e : r.enemies)
        if (auto* t = e->GetComponent<BehaviorTree>(); t && t->Instance() && t->IsActiveAndEnabled()) ++running;
    state.counters["allocs_per_frame"] = double(allocations) / double(frames ? frames : 1);
    state.counters["shots_live"] = double(r.gun->pool().activeCount() + r.EnemyShotsLive());
    state.counters["trees_running"] = double(running);
    state.counters["enemy_shots_per_s"] = double(r.EnemyUses() - usesBefore) / (double(frames ? frames : 1) * kFrame);
    PlayerDataUtility::Unbind();
}
BENCHMARK(BM_RosterRoomFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
