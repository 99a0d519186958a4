// Two coins picked up in one frame, as the pickups often come: each written to the coin file at
// once (a save each), or both left for the next frame's start (one save). The file write is an
// atomic replace with the last good copy kept, so the figure is mostly the file system's.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/persistence/SaveLoadManager.h"
#include "support/TempPath.h"

using namespace ff;

namespace {

std::string Folder(const char* name) {
    std::filesystem::path dir = test::TempPath(name);
    std::filesystem::create_directories(dir);
    return dir.string();
}

void BM_TwoCoinsSavedAtOnce(benchmark::State& state) {
    std::string dir = Folder("ff-bench-coins-now");
    SaveLoadManager saves(dir);
    int coins = 0;
    for (auto _ : state) {
        saves.Save(nlohmann::ordered_json(std::to_string(++coins)), "nioc");
        saves.Save(nlohmann::ordered_json(std::to_string(++coins)), "nioc");
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_TwoCoinsSavedAtOnce);

void BM_TwoCoinsSavedAtTheNextFrame(benchmark::State& state) {
    std::string dir = Folder("ff-bench-coins-later");
    SaveLoadManager saves(dir);
    int coins = 0;
    for (auto _ : state) {
        saves.SaveAtNextFrame(nlohmann::ordered_json(std::to_string(++coins)), "nioc");
        saves.SaveAtNextFrame(nlohmann::ordered_json(std::to_string(++coins)), "nioc");
        saves.BeginFrame();
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_TwoCoinsSavedAtTheNextFrame);

}  // namespace
