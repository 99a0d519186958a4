// The world position of a piece of scenery three levels below a room, asked every frame (by the
// animation and transparency toggles): worked out through each parent's rotation, or kept by a
// PositionCache while no transform on the way changes. Also the cache when its parent moves every
// call (the worst case: a check and a full working out).
#include <benchmark/benchmark.h>

#include "platform/core/PositionCache.h"
#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/core/Scene.h"

using namespace ff;

namespace {

struct Room {
    Engine engine;
    Scene scene{engine, "Bench", -1};
    Entity* room = nullptr;
    Entity* layer = nullptr;
    Entity* tree = nullptr;

    Room() {
        room = scene.CreateEntity("Room");
        room->SetLocalPosition({40.f, -12.f});
        room->SetLocalRotation(0.f);
        layer = scene.CreateEntity("Decorations", room);
        layer->SetLocalPosition({0.5f, 0.5f});
        Entity* group = scene.CreateEntity("Group", layer);
        group->SetLocalPosition({3.f, 4.f});
        tree = scene.CreateEntity("Tree", group);
        tree->SetLocalPosition({1.25f, -0.75f});
    }
};

void BM_EntityPosition(benchmark::State& state) {
    Room r;
    for (auto _ : state) benchmark::DoNotOptimize(r.tree->position());
}
BENCHMARK(BM_EntityPosition);

void BM_PositionCacheUnchanged(benchmark::State& state) {
    Room r;
    PositionCache cache;
    for (auto _ : state) benchmark::DoNotOptimize(cache.Of(*r.tree));
}
BENCHMARK(BM_PositionCacheUnchanged);

void BM_PositionCacheParentMoved(benchmark::State& state) {
    Room r;
    PositionCache cache;
    float x = 0.f;
    for (auto _ : state) {
        r.layer->SetLocalPosition({x += 1e-3f, 0.5f});
        benchmark::DoNotOptimize(cache.Of(*r.tree));
    }
}
BENCHMARK(BM_PositionCacheParentMoved);

}  // namespace
