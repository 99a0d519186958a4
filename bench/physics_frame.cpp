// One physics frame of a crowded room: 100 wandering characters (dynamic, solid), 100 shots
// (kinematic triggers moved each step, respawned when they reach a wall), 20 trigger zones, the
// room's merged tile walls with pillars, and 500 line-of-sight ray casts afterwards, as enemies
// make them in their updates. BM_StepOnly and BM_RaycastsAmidMotion split the frame in two.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Layers.h"
#include "platform/core/Scene.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/TilemapCollider2D.h"
#include "platform/tilemap/Tile.h"
#include "platform/tilemap/Tilemap.h"

using namespace ff;

namespace {

constexpr int kW = 30, kH = 20;

/// A small deterministic generator, so every run moves the same way.
struct Lcg {
    uint32_t s = 12345;
    float Next() {
        s = s * 1664525u + 1013904223u;
        return float(s >> 8) / float(1u << 24);
    }
    float Range(float a, float b) { return a + (b - a) * Next(); }
};

class Counter : public Component {
public:
    int events = 0;
    void OnTriggerEnter2D(Collider2D&) override { ++events; }
    void OnTriggerExit2D(Collider2D&) override { ++events; }
    void OnCollisionEnter2D(const Collision2D&) override { ++events; }
};

/// The bench scene with the room's merged tile walls: a border and a grid of pillars.
Scene* WalledRoom(Engine& engine) {
    engine.scenes().Add({"Bench", nullptr, {}});
    engine.scenes().LoadScene(0);
    Scene* scene = engine.activeScene();
    Entity* walls = scene->CreateEntity("Walls");
    walls->SetLayer(Layers::Obstacles);
    auto* map = walls->AddComponent<Tilemap>();
    auto wall = Tile::Make("Wall", "w", TileColliderType::Grid);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            if (x == 0 || y == 0 || x == kW - 1 || y == kH - 1 || (x % 7 == 3 && y % 5 == 2)) map->SetTile({x, y}, wall);
    walls->AddComponent<TilemapCollider2D>();
    return scene;
}

/// A 2x2 trigger zone somewhere inside.
Entity* Zone(Scene& scene, Lcg& rng) {
    Entity* z = scene.CreateEntity("Zone");
    z->SetLayer(Layers::Trigger);
    z->SetPosition({rng.Range(3, kW - 3), rng.Range(3, kH - 3)});
    auto* b = z->AddComponent<BoxCollider2D>();
    b->SetSize({2, 2});
    b->SetIsTrigger(true);
    return z;
}

/// A kinematic trigger shot somewhere inside.
Rigidbody2D* Shot(Scene& scene, Lcg& rng) {
    Entity* e = scene.CreateEntity("Shot");
    e->SetLayer(Layers::Projectile);
    e->SetPosition({rng.Range(2, kW - 2), rng.Range(2, kH - 2)});
    auto* rb = e->AddComponent<Rigidbody2D>();
    rb->SetBodyType(RigidbodyType2D::Kinematic);
    auto* c = e->AddComponent<CircleCollider2D>();
    c->SetRadius(0.15f);
    c->SetIsTrigger(true);
    return rb;
}

struct CrowdedRoom {
    Engine engine;
    Scene* scene;
    std::vector<Rigidbody2D*> walkers, shots;
    std::vector<Vec2> shotVelocity;
    std::vector<float> heading;  // walkers wander: their heading turns a little each step
    Lcg rng;

    CrowdedRoom() {
        scene = WalledRoom(engine);

        for (int i = 0; i < 20; ++i) Zone(*scene, rng)->AddComponent<Counter>();
        for (int i = 0; i < 100; ++i) {
            Entity* e = scene->CreateEntity("Walker");
            e->SetLayer(i == 0 ? Layers::Player : Layers::Enemies);
            e->SetPosition({rng.Range(2, kW - 2), rng.Range(2, kH - 2)});
            auto* rb = e->AddComponent<Rigidbody2D>();
            rb->SetFixedRotation(true);
            e->AddComponent<CircleCollider2D>()->SetRadius(0.35f);
            e->AddComponent<Counter>();
            walkers.push_back(rb);
            heading.push_back(rng.Range(0, 360));
        }
        for (int i = 0; i < 100; ++i) {
            shots.push_back(Shot(*scene, rng));
            shots.back()->entity()->AddComponent<Counter>();
            shotVelocity.push_back(Vec2{rng.Range(-1, 1), rng.Range(-1, 1)}.Normalized() * 8.f);
        }
        engine.Frame(0.02f);
    }

    void MoveEveryone() {
        for (size_t i = 0; i < walkers.size(); ++i) {
            heading[i] += rng.Range(-15, 15);
            walkers[i]->SetVelocity(Vec2{3, 0}.Rotated(heading[i]));
        }
        for (size_t i = 0; i < shots.size(); ++i) {
            Vec2 p = shots[i]->position() + shotVelocity[i] * 0.02f;
            if (p.x < 1.5f || p.y < 1.5f || p.x > kW - 1.5f || p.y > kH - 1.5f) {
                // Back to the pool and out again from somewhere else, as pooled shots do.
                shots[i]->entity()->SetPosition({rng.Range(2, kW - 2), rng.Range(2, kH - 2)});
                continue;
            }
            shots[i]->MovePosition(p);
        }
    }

    int LineOfSight(int rays) {
        PhysicsWorld& w = scene->System<PhysicsWorld>();
        LayerMask mask = Layers::Mask(Layers::Obstacles) | Layers::Mask(Layers::Player);
        int hits = 0;
        for (int i = 0; i < rays; ++i) {
            Vec2 from = walkers[size_t(i) % walkers.size()]->entity()->position();
            Vec2 to = walkers[0]->entity()->position();
            Vec2 d = to - from;
            hits += bool(w.Raycast(from, d, d.Length() + 0.5f, mask, QueryTriggers::Ignore));
        }
        return hits;
    }
};

void BM_PhysicsFrame(benchmark::State& state) {
    CrowdedRoom room;
    for (auto _ : state) {
        room.MoveEveryone();
        room.engine.Frame(0.02f);  // one fixed step, contacts delivered
        benchmark::DoNotOptimize(room.LineOfSight(500));
    }
    PhysicsWorld& w = room.scene->System<PhysicsWorld>();
    state.counters["touching"] = double(w.touchingPairCount());
    state.counters["bodies"] = double(w.bodyCount());
}
BENCHMARK(BM_PhysicsFrame)->Unit(benchmark::kMicrosecond);

void BM_StepOnly(benchmark::State& state) {
    CrowdedRoom room;
    for (auto _ : state) {
        room.MoveEveryone();
        room.engine.Frame(0.02f);
    }
}
BENCHMARK(BM_StepOnly)->Unit(benchmark::kMicrosecond);

void BM_RaycastsAmidMotion(benchmark::State& state) {
    CrowdedRoom room;
    for (auto _ : state) {
        state.PauseTiming();
        room.MoveEveryone();
        room.engine.Frame(0.02f);
        state.ResumeTiming();
        benchmark::DoNotOptimize(room.LineOfSight(500));
    }
}
BENCHMARK(BM_RaycastsAmidMotion)->Unit(benchmark::kMicrosecond);

// A room as the game has them: merged tile walls with pillars, a few zones, the player, six
// enemies and twenty shots, and the queries of one frame of the pilot and the auto-aim: casts of
// the player's circle along its ways out, circles around it for targets, and enemies' lines of
// sight. Most leaves are still walls that neither move nor change shape between frames.
struct GameRoom {
    Engine engine;
    Scene* scene;
    Rigidbody2D* player;
    std::vector<Rigidbody2D*> enemies, shots;
    std::vector<Vec2> shotVelocity;
    Lcg rng;

    GameRoom() {
        scene = WalledRoom(engine);
        for (int i = 0; i < 8; ++i) Zone(*scene, rng);
        auto walker = [&](int layer) {
            Entity* e = scene->CreateEntity("Walker");
            e->SetLayer(layer);
            e->SetPosition({rng.Range(2, kW - 2), rng.Range(2, kH - 2)});
            auto* rb = e->AddComponent<Rigidbody2D>();
            rb->SetFixedRotation(true);
            e->AddComponent<CircleCollider2D>()->SetRadius(0.35f);
            return rb;
        };
        player = walker(Layers::Player);
        for (int i = 0; i < 6; ++i) enemies.push_back(walker(Layers::Enemies));
        for (int i = 0; i < 20; ++i) {
            shots.push_back(Shot(*scene, rng));
            shotVelocity.push_back(Vec2{rng.Range(-1, 1), rng.Range(-1, 1)}.Normalized() * 8.f);
        }
        engine.Frame(1.f / 60);
    }

    void Move() {
        player->SetVelocity(Vec2{4, 0}.Rotated(rng.Range(0, 360)));
        for (Rigidbody2D* e : enemies) e->SetVelocity(Vec2{2, 0}.Rotated(rng.Range(0, 360)));
        for (size_t i = 0; i < shots.size(); ++i) {
            Vec2 p = shots[i]->position() + shotVelocity[i] / 60.f;
            if (p.x < 1.5f || p.y < 1.5f || p.x > kW - 1.5f || p.y > kH - 1.5f) {
                shots[i]->entity()->SetPosition({rng.Range(2, kW - 2), rng.Range(2, kH - 2)});
                continue;
            }
            shots[i]->MovePosition(p);
        }
    }

    int Queries() {
        PhysicsWorld& w = scene->System<PhysicsWorld>();
        const LayerMask walls = Layers::Mask(Layers::Obstacles);
        const LayerMask foes = Layers::Mask(Layers::Enemies);
        Vec2 at = player->entity()->position();
        int found = 0;
        for (int i = 0; i < 8; ++i)
            found += bool(w.CircleCast(at, 0.4f, Vec2{1, 0}.Rotated(45.f * float(i)), 3.f, walls, QueryTriggers::Ignore));
        for (float r : {4.f, 8.f}) found += w.OverlapCircleAll(at, r, foes, hits, QueryTriggers::Ignore);
        for (Rigidbody2D* e : enemies) {
            Vec2 d = at - e->entity()->position();
            found += bool(w.Raycast(e->entity()->position(), d, d.Length(), walls, QueryTriggers::Ignore));
            found += bool(w.OverlapCircle(e->entity()->position(), 0.6f, walls, QueryTriggers::Ignore));
        }
        return found;
    }
    std::vector<Collider2D*> hits;
};

void BM_GameRoomFrame(benchmark::State& state) {
    GameRoom room;
    for (auto _ : state) {
        room.Move();
        room.engine.Frame(1.f / 60);
        benchmark::DoNotOptimize(room.Queries());
    }
}
BENCHMARK(BM_GameRoomFrame)->Unit(benchmark::kMicrosecond);

void BM_GameRoomQueries(benchmark::State& state) {
    GameRoom room;
    for (auto _ : state) {
        state.PauseTiming();
        room.Move();
        room.engine.Frame(1.f / 60);
        state.ResumeTiming();
        benchmark::DoNotOptimize(room.Queries());
    }
}
BENCHMARK(BM_GameRoomQueries)->Unit(benchmark::kMicrosecond);

}  // namespace

