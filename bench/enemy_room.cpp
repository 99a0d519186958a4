// A crowded fight: a walled room with pillars, 50 enemies of the game's own templates (five
// kinds of every floor, so every tree and weapon family is in it) around a player who stands
// in the middle and cannot die, and 500 shots in flight: the enemies' own bursts, topped up
// from a gun that fires at random. Every enemy thinks in its behaviour tree, chases along its
// agent's paths (re-planning as the player is walked round the pillars) and fires its cycles.
//
// BM_EnemyRoomStep: one fixed step of all of it (target under 1 ms).
// BM_EnemyTreeTick: one tick of one enemy's tree, in the warm room, round the 50 (target under
// 2 µs median).
// Counters: allocations per step once warm (counted by a replaced global operator new), shots
// live, agents following a path.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "combat/DamageNumberPool.h"
#include "combat/MyHealth.h"
#include "combat/MyProjectileWeapon.h"
#include "game/GameComponents.h"
#include "pathfinding/AStarAgent.h"
#include "pathfinding/AStarManager.h"
#include "platform/behavior/BehaviorTree.h"
#include "platform/character/Character.h"
#include "platform/character/CharacterHandleWeapon.h"
#include "platform/character/ProjectileWeapon.h"
#include "platform/character/WeaponAim.h"
#include "platform/core/Engine.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/templates/Template.h"
#include "platform/templates/Templates.h"

#include "support/CountedAllocations.inc"

using namespace ff;

namespace {

constexpr int kW = 32, kH = 22;
constexpr int kEnemies = 50;
constexpr int kShots = 500;
constexpr float kStep = 1.f / 50.f;

const char* const kKinds[] = {"M_1_1", "M_1_2", "M_1_3", "M_1_4", "M_1_5", "M_2_1", "M_2_2",
                              "M_2_3", "M_2_4", "M_2_5", "M_3_1", "M_3_2", "M_3_3", "M_3_4",
                              "M_3_5", "M_4_1", "M_4_2", "M_4_3"};

struct Lcg {
    uint32_t s = 4242;
    float Next() {
        s = s * 1664525u + 1013904223u;
        return float(s >> 8) / float(1u << 24);
    }
    float Range(float a, float b) { return a + (b - a) * Next(); }
};

bool Pillar(int x, int y) { return (x % 6 == 3) && (y % 5 == 2) && x > 1 && y > 1 && x < kW - 2 && y < kH - 2; }

struct Room {
    Engine engine;
    Scene* scene = nullptr;
    Entity* player = nullptr;
    std::vector<Ref<Entity>> enemies;
    std::vector<BehaviorTree*> trees;
    std::unique_ptr<Template> bullet;
    MyProjectileWeapon* gun = nullptr;
    Entity* gunEntity = nullptr;
    Lcg rng;
    int frame = 0;

    Room() : engine(Config()) {
        engine.scenes().Add({"Bench", nullptr, {}});
        engine.scenes().LoadScene(0);
        scene = engine.activeScene();
        engine.time().fixedDeltaTime = kStep;
        RegisterGameComponents(engine);
        scene->System<PhysicsWorld>();
        LogCapture quiet;
        // The game scene keeps its floating damage numbers for reuse, as here.
        scene->CreateEntity("Managers")->AddComponent<DamageNumberPool>();
        Grid();
        Player();
        for (int i = 0; i < kEnemies; ++i) {
            Vec2 at{2.5f + float(i % 10) * 2.9f, 2.5f + float(i / 10) * 4.f};
            if (Pillar(int(at.x), int(at.y))) at.x += 1.f;
            Entity* e = engine.Service<Templates>().Instantiate(std::string("Enemy/") + kKinds[i % std::size(kKinds)], at);
            if (!e) continue;
            if (auto* h = e->GetComponent<MyHealth>()) h->initialHealth = h->maximumHealth = h->currentHealth = 1e9f;
            enemies.emplace_back(e);
            if (auto* t = e->GetComponent<BehaviorTree>()) trees.push_back(t);
        }
        Gun();
        engine.Frame(kStep);
    }

    static EngineConfig Config() {
        EngineConfig c;
        c.assetsDir = FF_ASSETS_DIR;
        c.headless = true;
        return c;
    }

    void Wall(Vec2 c, Vec2 size) {
        Entity* e = scene->CreateEntity("Wall");
        e->SetPosition(c);
        e->SetLayer(Layers::Obstacles);
        e->AddComponent<BoxCollider2D>()->SetSize(size);
    }

    // Walls round the room and pillars inside, and the walkable cells the agents plan on.
    void Grid() {
        Wall({kW / 2.f, 0.5f}, {float(kW), 1});
        Wall({kW / 2.f, kH - 0.5f}, {float(kW), 1});
        Wall({0.5f, kH / 2.f}, {1, float(kH)});
        Wall({kW - 0.5f, kH / 2.f}, {1, float(kH)});
        auto* grid = scene->CreateEntity("AStar")->AddComponent<AStarManager>();
        for (int x = 1; x < kW - 1; ++x)
            for (int y = 1; y < kH - 1; ++y) {
                grid->groundTileDic.insert({x, y});
                if (Pillar(x, y)) {
                    Wall({x + 0.5f, y + 0.5f}, {1, 1});
                    grid->wallsTileDic.insert({x, y});
                } else {
                    grid->mapWalkDic.insert({x, y});
                }
            }
    }

    void Player() {
        player = scene->CreateEntity("Hero");
        player->SetPosition({kW / 2.f, kH / 2.f});
        player->SetLayer(Layers::Player);
        player->SetTag("Player");
        player->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
        player->AddComponent<CircleCollider2D>()->SetRadius(0.35f);
        player->AddComponent<ff::Character>()->characterType = CharacterTypes::Player;
        auto* h = player->AddComponent<MyHealth>();
        h->initialHealth = h->maximumHealth = h->currentHealth = 1e9f;
    }

    void Gun() {
        bullet = engine.Service<Templates>().Parse(nlohmann::json::parse(R"({
            "name": "Shot", "layer": "Projectile",
            "components": [
                {"type": "Rigidbody2D", "bodyType": "Kinematic"},
                {"type": "CircleCollider2D", "radius": 0.1, "isTrigger": true},
                {"type": "Health", "initialHealth": 1, "maximumHealth": 1},
                {"type": "MyProjectile", "speed": 12, "lifeTime": 3},
                {"type": "MyDamageOnTouch", "damageCaused": 1, "invincibilityDuration": 0,
                 "damageTakenEveryTime": 1, "distance": 1},
                {"type": "ProjectileSelfBoom", "waitDistanceToBoom": 14}
            ]})"), "Shot.json");
        gunEntity = scene->CreateEntity("Gun");
        gunEntity->SetActive(false);
        gun = gunEntity->AddComponent<MyProjectileWeapon>();
        gun->timeBetweenUses = 0.f;
        gunEntity->AddComponent<WeaponAim>();
        gunEntity->SetActive(true);
        gun->pool().Fill(*scene, engine.Service<Templates>(), *bullet, kShots + 100, "[Pool] Shots");
        gun->SetOwner(player->GetComponent<ff::Character>(), nullptr);
    }

    // The gun's shots and those of the weapons the enemies hold.
    int ShotsLive() {
        int live = gun->pool().activeCount();
        for (auto& e : enemies)
            if (e)
                if (auto* hands = e->GetComponent<CharacterHandleWeapon>())
                    if (auto* weapon = dynamic_cast<ProjectileWeapon*>(hands->CurrentWeapon()))
                        live += weapon->pool().activeCount();
        return live;
    }

    void Refill() {
        for (int live = ShotsLive(); live < kShots; ++live) {
            gunEntity->SetPosition({rng.Range(1.5f, kW - 1.5f), rng.Range(1.5f, kH - 1.5f)});
            gunEntity->GetComponent<WeaponAim>()->SetCurrentAim(Vec2{1.f, 0.f}.Rotated(rng.Range(0.f, 360.f)));
            gun->WeaponInputStart();
        }
    }

    // The player walks a slow circle round the middle pillars, so lines of sight open and
    // close and the agents keep re-planning.
    void Frame() {
        ++frame;
        float a = float(frame) * 0.01f;
        player->SetPosition(Vec2{kW / 2.f, kH / 2.f} + Vec2{std::cos(a) * 5.f, std::sin(a) * 4.f});
        engine.Frame(kStep);
    }

    int Following() const {
        int n = 0;
        for (auto& e : enemies)
            if (e)
                if (auto* agent = e->GetComponent<AStarAgent>(); agent && agent->pathFindState == AStarAgent::PathFindState::Found) ++n;
        return n;
    }
};

Room& Warm() {
    static Room* room = [] {
        auto* r = new Room();
        LogCapture quiet;
        for (int i = 0; i < 1500; ++i) {
            r->Refill();
            r->Frame();
        }
        return r;
    }();
    return *room;
}

void BM_EnemyRoomStep(benchmark::State& state) {
    Room& r = Warm();
    LogCapture quiet;
    uint64_t allocations = 0, frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        r.Refill();
        state.ResumeTiming();
        uint64_t before = ff::test::AllocationCount();
        r.Frame();
        allocations += ff::test::AllocationCount() - before;
        ++frames;
    }
    state.counters["enemies"] = double(r.enemies.size());
    state.counters["allocs_per_step"] = double(allocations) / double(frames ? frames : 1);
    state.counters["shots_live"] = double(r.ShotsLive());
    state.counters["agents_on_path"] = double(r.Following());
}
BENCHMARK(BM_EnemyRoomStep)->Unit(benchmark::kMicrosecond);

void BM_EnemyTreeTick(benchmark::State& state) {
    Room& r = Warm();
    LogCapture quiet;
    size_t i = 0;
    double now = r.engine.time().time;
    for (auto _ : state) {
        BehaviorTreeInstance* tree = r.trees[i % r.trees.size()]->Instance();
        if (tree) tree->Tick(now, kStep);
        if (++i % r.trees.size() == 0) now += kStep;
    }
    state.counters["trees"] = double(r.trees.size());
}
BENCHMARK(BM_EnemyTreeTick)->Unit(benchmark::kNanosecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
