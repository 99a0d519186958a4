#include "app/GameApp.h"

#include <SDL2/SDL.h>

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "app/Autopilot.h"
#include "app/DemoScene.h"
#include "interface/MyLoading.h"
#include "foundation/PlayerDataUtility.h"
#include "foundation/StartupChecks.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/input/DeviceLanguage.h"
#include "platform/input/Input.h"
#include "platform/render/Display.h"
#include "platform/templates/Templates.h"
#include "world/ContentChecks.h"
#include "world/GMTool.h"
#include "player/MyGUIManager.h"
#include "world/NpcGrandpa.h"
#include "world/RoomManager.h"
#include "world/WorldManager.h"
#include "game/GameComponents.h"

namespace ff::app {

namespace {

std::string DefaultAssetsDir() {
#ifdef FF_ASSETS_DIR
    return FF_ASSETS_DIR;
#else
    return "assets";
#endif
}

/// The platform's folder for the game's own files (~/.local/share/FourFloors/ on Linux).
std::string DefaultDataDir() {
    if (char* p = SDL_GetPrefPath("FourFloors", "FourFloors")) {
        std::string dir(p);
        SDL_free(p);
        if (!dir.empty() && dir.back() == '/') dir.pop_back();
        return dir;
    }
    return "data";
}

}  // namespace

GameApp::GameApp(Options options) : options_(std::move(options)) {}

GameApp::~GameApp() {
    // Scenes go before the services their components use; the engine orders that itself.
    engine_.reset();
}

bool GameApp::Start() {
    EngineConfig config;
    config.headless = options_.headless;
    config.assetsDir = options_.assetsDir.empty() ? DefaultAssetsDir() : options_.assetsDir;
    config.dataDir = options_.dataDir.empty() ? DefaultDataDir() : options_.dataDir;
    std::error_code ec;
    std::filesystem::create_directories(config.dataDir, ec);
    if (ec) Log::Error("cannot create the data folder " + config.dataDir + ": " + ec.message());

    engine_ = std::make_unique<Engine>(config);
    if (!options_.traceFile.empty() && !engine_->trace().Open(options_.traceFile)) return false;
    if (!options_.language.empty()) engine_->Service<DeviceLanguage>().SetOverride(options_.language);

    // A broken packaged table stops the game here, with the file and position logged.
    if (!StartupChecks::Run(*engine_)) return false;
    PlayerDataUtility::Bind(*engine_);
    // The stored effects volume holds from the first sound on (music volume is set with the music).
    engine_->Service<SoundManager>().设定音效音量(PlayerDataUtility::音效());

    RegisterComponents();
    // Content the game cannot play without stops it here too; a broken room template is left out.
    if (!options_.demo && !ContentChecks::Run(*engine_)) return false;
    int seed = options_.seed.value_or(int(std::chrono::steady_clock::now().time_since_epoch().count() & 0x7fffffff));
    Random::InitState(seed);
    engine_->trace().Write("start", {{"seed", seed}, {"headless", options_.headless}});

    engine_->Service<Input>();
    // Made before any scene, so the interface can hang its drawing pass on it; headless it opens
    // only when a picture is asked for.
    auto& display = engine_->Service<Display>();
    if (!options_.headless) {
        if (!display.Open()) return false;
        engine_->Service<AudioDevice>().Open();  // no sound device is not fatal
    }
    RegisterScenes();
    engine_->scenes().LoadScene(0);
    return true;
}

void GameApp::RegisterComponents() {
    RegisterGameComponents(*engine_);
    MyGUIManager::touchControlsForced = options_.touch;
}

void GameApp::RegisterScenes() {
    auto& scenes = engine_->scenes();
    if (options_.demo) {
        scenes.Add({"Demo", [](Scene& scene) { BuildDemoScene(scene); }, {}});
        return;
    }
    // Scene 0 counts the launch and loads the game in the background; ending a run comes back here.
    scenes.Add({"Loading", [](Scene& scene) {
                    scene.engine().Service<Templates>().Instantiate(MyLoading::kTemplate, nullptr);
                },
                {}});
    scenes.Add({"Game",
                [this](Scene& scene) {
                    scene.engine().Service<Templates>().BuildScene(scene, "Scenes/Game");
                    if (options_.level > 1) {
                        // Straight to a later floor: no difficulty prompt comes, so it is set here.
                        PlayerDataUtility::当前游戏难度 = 游戏难度(options_.difficulty < 0 ? 1 : options_.difficulty);
                        if (auto* gm = scene.FindObjectOfType<GMTool>(true)) gm->startLevel = options_.level;
                    }
                    if (options_.talents)
                        if (Entity* tree = NpcGrandpa::FindSkillTree(scene)) tree->SetActive(true);
                    if (options_.autoplay) {
                        auto* pilot = scene.CreateEntity("Autopilot")->AddComponent<Autopilot>();
                        pilot->difficulty = options_.difficulty < 0 ? 1 : options_.difficulty;
                    }
                    ++gamesStarted_;
                },
                {"Scenes/Game"}});
}

void GameApp::PumpEvents() {
    SDL_Event event;
    Input& input = engine_->Service<Input>();
    while (SDL_PollEvent(&event)) {
        if (HandleWindowEvent(event, *engine_)) continue;
        if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 && !event.key.repeat) {
            auto& display = engine_->Service<Display>();
            display.SetFullscreen(!display.fullscreen());
            continue;
        }
        input.HandleEvent(event);
    }
}

int GameApp::Run() {
    if (!Start()) return kExitStartRefused;
    constexpr float kHeadlessFrame = 1.f / 60.f;
    long frame = 0;
    int gamesEnded = 0;  // times the start scene came back after a game
    bool atStart = false;
    bool cappedUnended = false;
    auto last = std::chrono::steady_clock::now();
    while (!engine_->quitRequested() && (options_.frames < 0 || frame < options_.frames)) {
        float dt = kHeadlessFrame;
        if (!options_.headless) {
            PumpEvents();
            auto now = std::chrono::steady_clock::now();
            dt = std::chrono::duration<float>(now - last).count();
            last = now;
        }
        engine_->Frame(dt);
        ++frame;
        // The run is over once the start scene is back after a game; the pilot stops there.
        bool back = gamesStarted_ > 0 && engine_->activeScene() && engine_->activeScene()->buildIndex() == 0;
        if (back && !atStart) ++gamesEnded;
        atStart = back;
        if (back && options_.autoplay) break;
        if (!options_.headless && engine_->activeScene()) engine_->Service<Display>().Render(*engine_->activeScene());
        if (options_.headless && options_.frames < 0 && frame >= options_.headlessCapFrames) {
            // A cut asked for with --frames is on purpose; this one means the run got stuck.
            cappedUnended = gamesStarted_ == 0 || gamesEnded < gamesStarted_;
            break;
        }
    }
    if (cappedUnended) ReportUnendedRun();
    bool written = Finish(frame);
    if (!written) return kExitOutputFailed;
    return cappedUnended ? kExitRunDidNotEnd : 0;
}

void GameApp::ReportUnendedRun() {
    int level = WorldManager::Instance ? WorldManager::Instance->CurrentLevel : 0;
    int room = -1;
    Vec2i cell{-1, -1};
    std::string roomTemplate;
    if (RoomManager* rooms = RoomManager::Instance.get()) {
        room = rooms->CurrentRoomIndex;
        if (rooms->currentRoomPoint) cell = {rooms->currentRoomPoint->x, rooms->currentRoomPoint->y};
        roomTemplate = rooms->templatePath();
    }
    std::string where = "level " + std::to_string(level) + ", room " + std::to_string(room) + " at cell (" +
                        std::to_string(cell.x) + ", " + std::to_string(cell.y) + ")" +
                        (roomTemplate.empty() ? std::string() : " of " + roomTemplate);
    Log::Error("the run did not end within " + std::to_string(options_.headlessCapFrames / 3600) +
               " minutes of game time; it was on " + where);
    engine_->trace().Write("run_unended", {{"level", level},
                                           {"room", room},
                                           {"cell", {cell.x, cell.y}},
                                           {"template", roomTemplate}});
}

bool GameApp::Finish(long frames) {
    engine_->NotifyQuit();
    bool ok = true;
    if (!options_.screenshotFile.empty()) {
        if (engine_->activeScene()) {
            auto& display = engine_->Service<Display>();
            // Headless runs draw nothing until asked: the picture of the last frame is drawn now.
            if (options_.headless) display.Render(*engine_->activeScene());
            ok = display.Screenshot(options_.screenshotFile);  // logs its own reason
        } else {
            Log::Error("screenshot " + options_.screenshotFile + ": no scene to draw");
            ok = false;
        }
    }
    std::printf("frames: %ld, simulated seconds: %.3f\n", frames, engine_->time().time);
    if (std::fflush(stdout) != 0) ok = false;
    engine_->trace().Write("quit", {{"frames", frames}});
    if (!engine_->trace().Close()) ok = false;  // logs which file and why
    return ok;
}

}  // namespace ff::app
