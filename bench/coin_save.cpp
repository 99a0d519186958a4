// One coin pickup's save: the coin file written with a new text through the save manager, as the
// game does while flushes to the disk wait (the copy kept is the flushed version, the file is
// swapped in), against every save keeping the version before it (a link, then a rename over the
// file: what each save did before). File-system bound: the figures are this machine's disk's.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/persistence/AtomicFile.h"
#include "platform/persistence/DurableWrites.h"
#include "platform/persistence/SaveLoadManager.h"
#include "platform/persistence/TempFolder.h"

using namespace ff;

namespace {

constexpr double kNever = 1e12;  // no flush falls due while timing

std::string CoinText(int i) { return "\"" + std::to_string(10000000 + i) + "\""; }

void BM_CoinSave(benchmark::State& state) {
    double delay = DurableWrites::Delay();
    DurableWrites::SetDelay(kNever);
    test::TempFolder dir;
    SaveLoadManager saves(dir.str());
    int i = 0;
    for (auto _ : state) {
        // A flush now and then (the game's come every two seconds); each makes the next save
        // keep the flushed version as the copy.
        if (++i % 120 == 0) DurableWrites::Flush();
        benchmark::DoNotOptimize(saves.Save(nlohmann::ordered_json(CoinText(i)), "nioc"));
    }
    DurableWrites::Flush();
    DurableWrites::SetDelay(delay);
}
BENCHMARK(BM_CoinSave);

// What each save did before: the file linked as the copy, then a new file renamed over it.
void BM_CoinSaveKeepingEachVersion(benchmark::State& state) {
    double delay = DurableWrites::Delay();
    DurableWrites::SetDelay(kNever);
    test::TempFolder dir;
    std::string path = dir / "nioc.json", copy = path + ".bak", error;
    AtomicFile::Write(path, CoinText(0), error);
    int i = 0;
    for (auto _ : state) {
        if (++i % 120 == 0) DurableWrites::Flush();
        auto old = AtomicFile::Read(path, error);
        AtomicFile::Keep(path, copy, *old, error);
        benchmark::DoNotOptimize(AtomicFile::Write(path, CoinText(i), error));
    }
    DurableWrites::Flush();
    DurableWrites::SetDelay(delay);
}
BENCHMARK(BM_CoinSaveKeepingEachVersion);

}  // namespace
