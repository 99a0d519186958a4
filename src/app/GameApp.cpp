#include "app/GameApp.h"

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "platform/core/Log.h"
#include "platform/core/Random.h"

namespace ff::app {

namespace {

std::string DefaultAssetsDir() {
#ifdef FF_ASSETS_DIR
    return FF_ASSETS_DIR;
#else
    return "assets";
#endif
}

}  // namespace

GameApp::GameApp(Options options) : options_(std::move(options)) {}

GameApp::~GameApp() = default;

bool GameApp::Start() {
    EngineConfig config;
    config.headless = options_.headless;
    config.assetsDir = options_.assetsDir.empty() ? DefaultAssetsDir() : options_.assetsDir;
    config.dataDir = options_.dataDir.empty() ? std::string("data") : options_.dataDir;
    std::error_code ec;
    std::filesystem::create_directories(config.dataDir, ec);
    if (ec) {
        Log::Error("cannot create the data folder " + config.dataDir + ": " + ec.message());
        return false;
    }
    engine_ = std::make_unique<Engine>(config);
    if (!options_.traceFile.empty() && !engine_->trace().Open(options_.traceFile)) return false;
    Random::InitState(options_.seed.value_or(int(std::chrono::steady_clock::now().time_since_epoch().count())));
    RegisterScenes();
    engine_->scenes().LoadScene(0);
    return true;
}

void GameApp::RegisterScenes() {
    engine_->scenes().Add({"Demo", nullptr, {}});
}

int GameApp::Run() {
    if (!Start()) return 1;
    constexpr float kHeadlessFrame = 1.f / 60.f;
    long frame = 0;
    while (!engine_->quitRequested() && (options_.frames < 0 || frame < options_.frames)) {
        engine_->Frame(kHeadlessFrame);
        ++frame;
        if (options_.headless && options_.frames < 0 && frame >= 60L * 60 * 60) break;  // an hour of game
    }
    engine_->NotifyQuit();
    std::printf("frames: %ld, simulated seconds: %.3f\n", frame, engine_->time().time);
    engine_->trace().Write("quit", {{"frames", frame}});
    return 0;
}

}  // namespace ff::app
