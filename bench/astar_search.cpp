// The tile A* search in a room with obstacles, as enemies call it: typical chases of 6 to 14
// cells around pillars and a long wall, paths across the whole room, a detour through a gap of
// the long wall, and the worst case, a search that runs to its expansion limit (the goal in the
// start's own cell). Rooms of 40 x 30 and 30 x 20 cells. Also reading a room (SetMap), which
// happens once per room build. Counters: expansions per search, share of searches that found a
// path, points per path.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "pathfinding/AStarManager.h"
#include "pathfinding/TileMapAStar.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/tilemap/Tile.h"
#include "platform/tilemap/Tilemap.h"

using namespace ff;

namespace {

struct Lcg {
    uint32_t s = 20240611;
    int Below(int n) {
        s = s * 1664525u + 1013904223u;
        return int((s >> 8) % uint32_t(n));
    }
};

/// A walled room: 2 x 2 pillars on a grid, a long wall across the middle with two gaps, and a
/// shadow row under the top wall as rooms have.
struct Room {
    Engine engine;
    Scene* scene = nullptr;
    AStarManager* grid = nullptr;
    Tilemap *ground = nullptr, *walls = nullptr, *shadow = nullptr;
    int w, h;

    Room(int width, int height) : w(width), h(height) {
        engine.scenes().Add({"Bench", nullptr, {}});
        engine.scenes().LoadScene(0);
        scene = engine.activeScene();
        grid = scene->CreateEntity("AStarManager")->AddComponent<AStarManager>();
        Entity* root = scene->CreateEntity("Room");
        ground = scene->CreateEntity("Ground", root)->AddComponent<Tilemap>();
        walls = scene->CreateEntity("Walls", root)->AddComponent<Tilemap>();
        shadow = scene->CreateEntity("Shadow", root)->AddComponent<Tilemap>();
        scene->CreateEntity("Colliders", root);

        auto floor = Tile::Make("Floor", "f"), wall = Tile::Make("Wall", "w"), edge = Tile::Make("Edge", "e");
        ground->FillBox({{0, 0}, {w, h}}, floor);
        for (int x = 0; x < w; ++x)
            for (int y = 0; y < h; ++y)
                if (IsWall(x, y)) walls->SetTile({x, y}, wall);
        for (int x = 1; x < w - 1; ++x) shadow->SetTile({x, h - 2}, edge);
        Read();
    }

    bool IsWall(int x, int y) const {
        if (x == 0 || y == 0 || x == w - 1 || y == h - 1) return true;
        const int mid = h / 2;
        if (y == mid) return x > 3 && x < w - 4 && x != w / 3 && x != 2 * w / 3;
        const bool pillarRow = (y % 6 == 3 || y % 6 == 4) && y != mid - 1 && y != mid + 1;
        return pillarRow && (x % 7 == 3 || x % 7 == 4);
    }

    void Read() { grid->SetMap(ground, walls, shadow, {0, h - 1}, {w - 1, 0}); }

    Vec2 RandomFloor(Lcg& rng) const {
        for (;;) {
            Vec2i c{1 + rng.Below(w - 2), 1 + rng.Below(h - 2)};
            if (grid->CanWalk(c)) return {c.x + 0.3f + 0.4f * float(rng.Below(2)), c.y + 0.5f};
        }
    }
};

struct Query {
    Vec2 from, to;
};

std::vector<Query> Chases(const Room& room, int count, int minCells, int maxCells) {
    Lcg rng;
    std::vector<Query> out;
    while (int(out.size()) < count) {
        Query q{room.RandomFloor(rng), room.RandomFloor(rng)};
        Vec2i a = TileMapAStar::V3ToV3Int(q.from), b = TileMapAStar::V3ToV3Int(q.to);
        int d = std::abs(a.x - b.x) + std::abs(a.y - b.y);
        if (d >= minCells && d <= maxCells) out.push_back(q);
    }
    return out;
}

void Run(benchmark::State& state, Room& room, const std::vector<Query>& queries) {
    std::vector<Vec2> path;
    long searches = 0, found = 0, expansions = 0, points = 0;
    size_t i = 0;
    for (auto _ : state) {
        const Query& q = queries[i];
        i = (i + 1) % queries.size();
        bool ok = TileMapAStar::FindPathFloat(q.from, q.to, path);
        benchmark::DoNotOptimize(path.data());
        ++searches;
        found += ok;
        points += long(path.size());
        expansions += room.grid->search().expansions();
    }
    state.counters["found%"] = 100.0 * double(found) / double(searches);
    state.counters["expansions"] = double(expansions) / double(searches);
    state.counters["points"] = found ? double(points) / double(found) : 0.0;
}

void BM_Chase(benchmark::State& state) {
    Room room(int(state.range(0)), int(state.range(1)));
    Run(state, room, Chases(room, 64, 6, 14));
}

void BM_AcrossTheRoom(benchmark::State& state) {
    Room room(int(state.range(0)), int(state.range(1)));
    Run(state, room, Chases(room, 64, room.w / 2 + room.h / 2, room.w + room.h));
}

// Worst case: every search does all 101 expansions.
void BM_WorstSameCell(benchmark::State& state) {
    Room room(int(state.range(0)), int(state.range(1)));
    const Vec2 at{room.w / 2 - 0.5f, room.h / 4 + 0.5f};
    Run(state, room, {{at, at + Vec2{0.2f, 0.2f}}});
}

void BM_Detour(benchmark::State& state) {
    Room room(int(state.range(0)), int(state.range(1)));
    // Straight across the long wall, between its two gaps.
    const float x = room.w / 2 + 0.5f;
    Run(state, room, {{{x, room.h / 2 - 1.5f}, {x, room.h / 2 + 1.5f}}});
}

void BM_SetMap(benchmark::State& state) {
    Room room(int(state.range(0)), int(state.range(1)));
    for (auto _ : state) {
        room.Read();
        benchmark::DoNotOptimize(room.grid->mapWalkDic.size());
    }
    state.counters["walkable"] = double(room.grid->mapWalkDic.size());
}

#define ROOMS ->Args({40, 30})->Args({30, 20})
BENCHMARK(BM_Chase) ROOMS;
BENCHMARK(BM_AcrossTheRoom) ROOMS;
BENCHMARK(BM_WorstSameCell) ROOMS;
BENCHMARK(BM_Detour) ROOMS;
BENCHMARK(BM_SetMap) ROOMS->Unit(benchmark::kMicrosecond);

}  // namespace
