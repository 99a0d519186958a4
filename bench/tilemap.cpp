// Tilemap hot paths: cell reads as the walkability pass and A* make them, and painting a room
// of rule tiles (every set re-resolves nine cells).
#include <benchmark/benchmark.h>

#include "platform/tilemap/RuleTile.h"
#include "platform/tilemap/Tile.h"
#include "platform/tilemap/Tilemap.h"

using namespace ff;

namespace {

constexpr int kRoom = 48;

// Builds rules whose neighbour patterns come from the low three bits of i: with i = 5 (binary 101)
// the list is {1, 1, 0, 2, 1, 0, 2, 0}. Bit 3 is not used, so rules 8 to 11 repeat the patterns of
// 0 to 3 under other sprite names.
std::shared_ptr<RuleTile> Walls() {
    auto t = std::make_shared<RuleTile>("Walls");
    t->defaultData.sprite = "wall";
    for (int i = 0; i < 12; ++i) {
        RuleTile::Rule r;
        r.neighbours = {i & 1, 1, (i >> 1) & 1, 2, 1, 0, (i >> 2) & 1 ? 2 : 1, 0};
        r.sprites = {"wall_" + std::to_string(i)};
        t->rules.push_back(r);
    }
    return t;
}

void BM_GetTile(benchmark::State& state) {
    Tilemap map;
    auto ground = Tile::Make("Ground", "ground");
    map.FillBox({{0, 0}, {kRoom, kRoom}}, ground);
    for (auto _ : state) {
        int n = 0;
        // Starts one cell before the room, so reads that find no tile are timed too. Both axes run
        // from -1 to 48, which makes 50 x 50 = 2500 reads a pass, the number counted as items
        // below.
        for (int y = -1; y <= kRoom; ++y)
            for (int x = -1; x <= kRoom; ++x) n += map.HasTile({x, y});
        benchmark::DoNotOptimize(n);
    }
    state.SetItemsProcessed(state.iterations() * (kRoom + 2) * (kRoom + 2));
}
BENCHMARK(BM_GetTile);

void BM_PaintRuleRoomCellByCell(benchmark::State& state) {
    auto walls = Walls();
    for (auto _ : state) {
        // A new map each pass, so that every set paints onto an empty room; making and destroying
        // it is part of the time.
        Tilemap map;
        for (int y = 0; y < kRoom; ++y)
            for (int x = 0; x < kRoom; ++x)
                if (x == 0 || y == 0 || x == kRoom - 1 || y == kRoom - 1 || (x * 7 + y * 3) % 11 == 0)
                    map.SetTile({x, y}, walls);
        benchmark::DoNotOptimize(map.tileCount());
    }
}
BENCHMARK(BM_PaintRuleRoomCellByCell);

void BM_PaintRuleRoomInOneCall(benchmark::State& state) {
    auto walls = Walls();
    // Gathered once, outside the timed loop. The condition and the order of cells must stay the
    // same as in the cell-by-cell benchmark, or the two times no longer compare.
    std::vector<Tilemap::TileChange> changes;
    for (int y = 0; y < kRoom; ++y)
        for (int x = 0; x < kRoom; ++x)
            if (x == 0 || y == 0 || x == kRoom - 1 || y == kRoom - 1 || (x * 7 + y * 3) % 11 == 0)
                changes.push_back({{x, y}, walls, {}});
    for (auto _ : state) {
        Tilemap map;
        map.SetTiles(changes);
        benchmark::DoNotOptimize(map.tileCount());
    }
}
BENCHMARK(BM_PaintRuleRoomInOneCall);

}  // namespace
