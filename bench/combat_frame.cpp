// One frame of a fight in a walled room: 50 enemies (the game's health, a freeze state, a body
// and a touch-damage hitbox), the player standing against two of them (so enemy bodies hurt it
// on every step), and 500 pooled shots in flight, fired from all over the room in all
// directions: they fly, cross enemies (hits through the game's health), stop at walls or at
// their range, and go back to their pool, from which the frame refills the 500. Warm: the pool
// and the physics have been through many lives before timing starts.
//
// Counters: allocations per frame once warm (counted by a replaced global operator new; the aim
// is 0), shots live, hits per frame, shots that went back to the pool per frame.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include <nlohmann/json.hpp>

#include "combat/CharacterSkillState.h"
#include "combat/DamageNumberPool.h"
#include "combat/MyDamageOnTouch.h"
#include "combat/MyHealth.h"
#include "combat/MyProjectileWeapon.h"
#include "game/GameComponents.h"
#include "platform/character/Character.h"
#include "platform/character/Health.h"
#include "platform/character/TopDownController2D.h"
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

constexpr float kW = 30.f, kH = 20.f;
constexpr int kEnemies = 50;
constexpr int kShots = 500;
constexpr float kStep = 1.f / 50.f;

struct Lcg {
    uint32_t s = 777;
    float Next() {
        s = s * 1664525u + 1013904223u;
        return float(s >> 8) / float(1u << 24);
    }
    float Range(float a, float b) { return a + (b - a) * Next(); }
};

struct Fight {
    Engine engine;
    Scene* scene = nullptr;
    std::unique_ptr<Template> bullet;
    MyProjectileWeapon* gun = nullptr;
    Entity* gunEntity = nullptr;
    std::vector<MyHealth*> enemies;
    MyHealth* hero = nullptr;
    Lcg rng;
    int hits = 0;

    Fight() : engine(Config()) {
        engine.scenes().Add({"Bench", nullptr, {}});
        engine.scenes().LoadScene(0);
        scene = engine.activeScene();
        engine.time().fixedDeltaTime = kStep;
        RegisterGameComponents(engine);
        scene->System<PhysicsWorld>();
        // The game scene keeps its floating damage numbers for reuse, as here.
        scene->CreateEntity("Managers")->AddComponent<DamageNumberPool>();
        Walls();
        Entity* player = Character("Hero", {15.f, 2.2f}, CharacterTypes::Player);
        hero = player->GetComponent<MyHealth>();
        for (int i = 0; i < kEnemies; ++i) {
            Vec2 at{3.f + float(i % 10) * 2.7f, 3.f + float(i / 10) * 3.2f};
            if (i == 4) at = {14.6f, 2.6f};  // two of them lean on the player
            if (i == 5) at = {15.4f, 2.6f};
            Entity* e = Character("Slime", at, CharacterTypes::AI);
            Hitbox(e);
            enemies.push_back(e->GetComponent<MyHealth>());
        }
        engine.events().Listen<HealthDamageEvent>(nullptr, [this](const HealthDamageEvent&) { ++hits; });
        Gun(player);
        engine.Frame(kStep);
    }

    static EngineConfig Config() {
        EngineConfig c;
        c.assetsDir = FF_ASSETS_DIR;
        c.headless = true;
        return c;
    }

    void Walls() {
        auto wall = [&](Vec2 c, Vec2 size) {
            Entity* e = scene->CreateEntity("Wall");
            e->SetPosition(c);
            e->SetLayer(Layers::Obstacles);
            e->AddComponent<BoxCollider2D>()->SetSize(size);
        };
        wall({kW / 2, 0.5f}, {kW, 1});
        wall({kW / 2, kH - 0.5f}, {kW, 1});
        wall({0.5f, kH / 2}, {1, kH});
        wall({kW - 0.5f, kH / 2}, {1, kH});
        for (int i = 0; i < 6; ++i) wall({5.f + float(i) * 4.f, 10.f}, {1, 1});
    }

    Entity* Character(const char* name, Vec2 at, CharacterTypes type) {
        bool player = type == CharacterTypes::Player;
        Entity* e = scene->CreateEntity(name);
        e->SetPosition(at);
        e->SetLayer(player ? Layers::Player : Layers::Enemies);
        e->SetTag(player ? "Player" : "Enemy");
        auto* rb = e->AddComponent<Rigidbody2D>();
        rb->SetBodyType(RigidbodyType2D::Kinematic);
        e->AddComponent<CircleCollider2D>()->SetRadius(0.35f);
        e->AddComponent<TopDownController2D>();
        e->AddComponent<ff::Character>()->characterType = type;
        auto* h = e->AddComponent<MyHealth>();
        h->initialHealth = h->maximumHealth = h->currentHealth = 1000000000;
        e->AddComponent<CharacterSkillState>();
        return e;
    }

    void Hitbox(Entity* enemy) {
        Entity* box = scene->CreateEntity("Hitbox", enemy);
        box->SetTag("Enemy");
        box->SetLayer(Layers::Enemies);
        auto* c = box->AddComponent<CircleCollider2D>();
        c->SetRadius(0.45f);
        c->SetIsTrigger(true);
        auto* touch = box->AddComponent<MyDamageOnTouch>();
        touch->targetLayerMask = Layers::Mask(Layers::Player);
        touch->damageCaused = 1;
        touch->invincibilityDuration = 0.f;
        touch->owner = enemy;
    }

    void Gun(Entity* player) {
        LogCapture quiet;
        bullet = engine.Service<Templates>().Parse(nlohmann::json::parse(R"({
            "name": "Shot", "layer": "Projectile",
            "components": [
                {"type": "Rigidbody2D", "bodyType": "Kinematic"},
                {"type": "CircleCollider2D", "radius": 0.1, "isTrigger": true},
                {"type": "Health", "initialHealth": 1, "maximumHealth": 1},
                {"type": "MyProjectile", "speed": 100, "lifeTime": 3},
                {"type": "MyDamageOnTouch", "damageCaused": 1, "invincibilityDuration": 0,
                 "damageTakenEveryTime": 1, "distance": 1},
                {"type": "ProjectileSelfBoom", "waitDistanceToBoom": 8}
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

    /// Fires until `kShots` are in flight, each from a random spot of the room in a random direction.
    int Refill() {
        int live = gun->pool().activeCount();
        int fired = 0;
        for (; live < kShots; ++live, ++fired) {
            gunEntity->SetPosition({rng.Range(1.5f, kW - 1.5f), rng.Range(1.5f, kH - 1.5f)});
            float a = rng.Range(0.f, 360.f);
            gunEntity->GetComponent<WeaponAim>()->SetCurrentAim(Vec2{1.f, 0.f}.Rotated(a));
            gun->WeaponInputStart();
        }
        return fired;
    }

    void Frame() { engine.Frame(kStep); }
};

void BM_CombatFrame(benchmark::State& state) {
    Fight f;
    for (int i = 0; i < 1500; ++i) {  // warm: every shot through many lives, every list at its peak
        f.Refill();
        f.Frame();
    }
    uint64_t allocations = 0, frames = 0, returned = 0;
    int hits = 0;
    for (auto _ : state) {
        returned += uint64_t(f.Refill());
        f.hits = 0;
        uint64_t before = ff::test::AllocationCount();
        f.Frame();
        allocations += ff::test::AllocationCount() - before;
        hits += f.hits;
        ++frames;
    }
    state.counters["allocs_per_frame"] = double(allocations) / double(frames ? frames : 1);
    state.counters["hits_per_frame"] = double(hits) / double(frames ? frames : 1);
    state.counters["shots_back_per_frame"] = double(returned) / double(frames ? frames : 1);
    state.counters["shots_live"] = double(f.gun->pool().activeCount());
}
BENCHMARK(BM_CombatFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
