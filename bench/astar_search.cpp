// The tile A* search in a room with obstacles, as enemies call it: typical chases of 6 to 14
// cells around pillars and a long wall, paths across the whole room, a detour through a gap of
// the long wall, and the worst case, a search that runs to its expansion limit (the goal in the
// start's own cell). Rooms of 40 x 30 and 30 x 20 cells. Also reading a room (SetMap), which
// happens once per room build. Counters: expansions per search, share of searches that found a
// path, points per path.
//
// Each case also runs on a textbook A* (BM_Textbook*): a binary heap (stale entries skipped) and plain arrays over the room, with the same rules (eight directions,
// no corner cutting, the expansion limit), as the figure to beat.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <limits>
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

/// The textbook search: same neighbours, costs, corner rule and limit; the path as cells. Plain
/// arrays over the room (walkability, g, parent, closed) cleared for every search, and a binary
/// heap (std::push_heap) whose stale entries are skipped.
struct Textbook {
    int w, h;
    std::vector<uint8_t> walk;
    std::vector<float> g;
    std::vector<int> parent;
    std::vector<uint8_t> closed;
    struct Open {
        float f;
        long order;
        int cell;
        bool operator>(const Open& o) const { return f > o.f || (f == o.f && order > o.order); }
    };
    std::vector<Open> heap;

    explicit Textbook(const Room& room)
        : w(room.w), h(room.h), walk(size_t(w * h)), g(size_t(w * h)), parent(size_t(w * h)), closed(size_t(w * h)) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) walk[size_t(y * w + x)] = room.grid->CanWalk({x, y});
        heap.reserve(1024);
    }
    bool Walk(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h && walk[size_t(y * w + x)]; }

    bool Search(Vec2i start, Vec2i end, std::vector<Vec2i>& path, int& expansions) {
        path.clear();
        expansions = 0;
        if (!Walk(end.x, end.y) || start.x < 0 || start.y < 0 || start.x >= w || start.y >= h) return false;
        std::fill(g.begin(), g.end(), std::numeric_limits<float>::infinity());
        std::fill(closed.begin(), closed.end(), uint8_t(0));
        heap.clear();
        const std::greater<Open> later;
        auto push = [&](Open o) {
            heap.push_back(o);
            std::push_heap(heap.begin(), heap.end(), later);
        };
        long order = 0;
        const int s0 = start.y * w + start.x, goal = end.y * w + end.x;
        g[size_t(s0)] = 0;
        parent[size_t(s0)] = -1;
        push({0, order++, s0});
        static constexpr Vec2i kSteps[8] = {{0, 1}, {0, -1}, {-1, 0}, {1, 0}, {1, 1}, {1, -1}, {-1, -1}, {-1, 1}};
        bool found = false;
        while (!heap.empty() && expansions <= AStarSearch::kExpansionLimit && !found) {
            std::pop_heap(heap.begin(), heap.end(), later);
            const Open top = heap.back();
            heap.pop_back();
            if (closed[size_t(top.cell)]) continue;
            closed[size_t(top.cell)] = 1;
            ++expansions;
            const int ax = top.cell % w, ay = top.cell / w;
            for (Vec2i d : kSteps) {
                const int nx = ax + d.x, ny = ay + d.y, n = ny * w + nx;
                if (!Walk(nx, ny) || closed[size_t(n)]) continue;
                const bool diagonal = d.x != 0 && d.y != 0;
                if (diagonal && !(Walk(ax, ny) && Walk(nx, ay))) continue;
                const float ng = g[size_t(top.cell)] + (diagonal ? 1.4f : 1.f);
                if (n == goal) {
                    parent[size_t(n)] = top.cell;
                    found = true;
                    break;
                }
                if (g[size_t(n)] <= ng) continue;
                g[size_t(n)] = ng;
                parent[size_t(n)] = top.cell;
                push({ng + float(std::abs(nx - end.x) + std::abs(ny - end.y)), order++, n});
            }
        }
        if (!found) return false;
        for (int c = goal; c != -1; c = parent[size_t(c)]) path.push_back({c % w, c / w});
        std::reverse(path.begin(), path.end());
        return true;
    }
};

void RunTextbook(benchmark::State& state, Room& room, const std::vector<Query>& queries) {
    Textbook search(room);
    std::vector<Vec2i> path;
    long searches = 0, found = 0, expansions = 0, points = 0;
    size_t i = 0;
    for (auto _ : state) {
        const Query& q = queries[i];
        i = (i + 1) % queries.size();
        int done = 0;
        bool ok = search.Search(TileMapAStar::V3ToV3Int(q.from), TileMapAStar::V3ToV3Int(q.to), path, done);
        benchmark::DoNotOptimize(path.data());
        ++searches;
        found += ok;
        points += long(path.size());
        expansions += done;
    }
    state.counters["found%"] = 100.0 * double(found) / double(searches);
    state.counters["expansions"] = double(expansions) / double(searches);
    state.counters["points"] = found ? double(points) / double(found) : 0.0;
}

// Both searches of a case run on the same room and queries.
template <bool Textbook>
void Search(benchmark::State& state, Room& room, const std::vector<Query>& queries) {
    if constexpr (Textbook) RunTextbook(state, room, queries);
    else Run(state, room, queries);
}

template <bool Textbook>
void Chase(benchmark::State& state) {
    Room room(int(state.range(0)), int(state.range(1)));
    Search<Textbook>(state, room, Chases(room, 64, 6, 14));
}

template <bool Textbook>
void AcrossTheRoom(benchmark::State& state) {
    Room room(int(state.range(0)), int(state.range(1)));
    Search<Textbook>(state, room, Chases(room, 64, room.w / 2 + room.h / 2, room.w + room.h));
}

template <bool Textbook>
void WorstSameCell(benchmark::State& state) {
    Room room(int(state.range(0)), int(state.range(1)));
    const Vec2 at{room.w / 2 - 0.5f, room.h / 4 + 0.5f};
    Search<Textbook>(state, room, {{at, at + Vec2{0.2f, 0.2f}}});
}

template <bool Textbook>
void Detour(benchmark::State& state) {
    Room room(int(state.range(0)), int(state.range(1)));
    const float x = room.w / 2 + 0.5f;
    Search<Textbook>(state, room, {{{x, room.h / 2 - 1.5f}, {x, room.h / 2 + 1.5f}}});
}

void BM_Chase(benchmark::State& state) { Chase<false>(state); }
void BM_AcrossTheRoom(benchmark::State& state) { AcrossTheRoom<false>(state); }
// Worst case: every search does all 101 expansions.
void BM_WorstSameCell(benchmark::State& state) { WorstSameCell<false>(state); }
// Straight across the long wall, between its two gaps.
void BM_Detour(benchmark::State& state) { Detour<false>(state); }

void BM_SetMap(benchmark::State& state) {
    Room room(int(state.range(0)), int(state.range(1)));
    for (auto _ : state) {
        room.Read();
        benchmark::DoNotOptimize(room.grid->mapWalkDic.size());
    }
    state.counters["walkable"] = double(room.grid->mapWalkDic.size());
}

void BM_TextbookChase(benchmark::State& state) { Chase<true>(state); }
void BM_TextbookAcrossTheRoom(benchmark::State& state) { AcrossTheRoom<true>(state); }
void BM_TextbookWorstSameCell(benchmark::State& state) { WorstSameCell<true>(state); }
void BM_TextbookDetour(benchmark::State& state) { Detour<true>(state); }

#define ROOMS ->Args({40, 30})->Args({30, 20})
BENCHMARK(BM_TextbookChase) ROOMS;
BENCHMARK(BM_TextbookAcrossTheRoom) ROOMS;
BENCHMARK(BM_TextbookWorstSameCell) ROOMS;
BENCHMARK(BM_TextbookDetour) ROOMS;
BENCHMARK(BM_Chase) ROOMS;
BENCHMARK(BM_AcrossTheRoom) ROOMS;
BENCHMARK(BM_WorstSameCell) ROOMS;
BENCHMARK(BM_Detour) ROOMS;
BENCHMARK(BM_SetMap) ROOMS->Unit(benchmark::kMicrosecond);

}  // namespace
