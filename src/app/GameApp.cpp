#include "app/GameApp.h"

#include <SDL2/SDL.h>

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "app/Autopilot.h"
#include "app/DemoScene.h"
#include "achievements/AchievementPageHost.h"
#include "app/TextLookup.h"
#include "interface/KeyBindingStore.h"
#include "combat/PlayerDeathRestart.h"
#include "interface/MyLoading.h"
#include "interface/RunEnd.h"
#include "menus/EndOfRunScreen.h"
#include "menus/MenuSettings.h"
#include "menus/MenuText.h"
#include "menus/MyMenu.h"
#include "menus/主菜单.h"
#include "foundation/PlayerDataUtility.h"
#include "foundation/StartupChecks.h"
#include "platform/ads/Ads.h"
#include "platform/ads/DemoAdsProvider.h"
#include "platform/ads/NoAdsProvider.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/persistence/SettingsStore.h"
#include "platform/input/DeviceLanguage.h"
#include "platform/input/Input.h"
#include "platform/render/Display.h"
#include "platform/templates/Templates.h"
#include "world/ContentChecks.h"
#include "world/GMTool.h"
#include "player/MyGUIManager.h"
#include "world/NpcGrandpa.h"
#include "world/RoomMapManager.h"
#include "world/RoomManager.h"
#include "world/WorldManager.h"
#include "game/GameComponents.h"

namespace ff::app {

namespace {

/// Content sits beside the program, so an installed or unpacked game runs from anywhere:
/// <prefix>/share/fourfloors/assets when installed, `assets` beside it in a build tree (a link
/// the build makes), else `assets` in the working folder.
std::string DefaultAssetsDir() {
    std::string base;
    if (char* p = SDL_GetBasePath()) {
        base = p;
        SDL_free(p);
    }
    if (!base.empty()) {
        for (const char* relative : {"../share/fourfloors/assets", "assets"}) {
            std::error_code error;
            std::filesystem::path dir = std::filesystem::path(base) / relative;
            if (std::filesystem::is_directory(dir, error)) return dir.lexically_normal().string();
        }
    }
    return "assets";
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
    else MenuSettings::ApplyStoredLanguage(*engine_);  // the language chosen in the menu

    // A broken packaged table stops the game here, with the file and position logged.
    if (!StartupChecks::Run(*engine_)) return false;
    PlayerDataUtility::Bind(*engine_);
    // The stored effects volume holds from the first sound on (music volume is set with the music).
    engine_->Service<SoundManager>().设定音效音量(PlayerDataUtility::音效());

    RegisterComponents();
    ChooseAdsProvider();
    // Content the game cannot play without stops it here too; a broken room template is left out.
    if (!options_.demo && !ContentChecks::Run(*engine_)) return false;
    int seed = options_.seed.value_or(int(std::chrono::steady_clock::now().time_since_epoch().count() & 0x7fffffff));
    Random::InitState(seed);
    engine_->trace().Write("start", {{"seed", seed}, {"headless", options_.headless}});
    if (!options_.recordFile.empty()) {
        nlohmann::json header{{"seed", seed}, {"level", options_.level}, {"difficulty", options_.difficulty},
                              {"touch", options_.touch}, {"lang", engine_->Service<DeviceLanguage>().Tag()}};
        std::string error;
        if (!recorder_.Open(options_.recordFile, header, error)) {
            Log::Error(error);
            return false;
        }
    }

    engine_->Service<Input>();
    // The player's keys hold from the first frame; a bad stored entry is logged here.
    engine_->Service<KeyBindingStore>();
    // Made before any scene, so the interface can hang its drawing pass on it; headless it opens
    // only when a picture is asked for.
    auto& display = engine_->Service<Display>();
    if (!options_.headless) {
        if (!display.Open()) return false;
        if (MenuSettings::Fullscreen(*engine_)) display.SetFullscreen(true);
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

void GameApp::ChooseAdsProvider() {
    // The command line wins; makers can turn the demo card on for good with the setting "广告演示".
    std::string name = options_.ads;
    if (name.empty()) name = engine_->Service<SettingsStore>().GetInt(kAdsDemoSetting, 0) != 0 ? "demo" : "none";
    if (name == "demo") {
        // Nobody clicks in a headless or piloted run: there the card closes itself after its countdown.
        const bool unattended = options_.headless || options_.autoplay;
        engine_->Service<Ads>().SetProvider(std::make_unique<DemoAdsProvider>(*engine_, unattended));
    } else {
        engine_->Service<Ads>().SetProvider(std::make_unique<NoAdsProvider>());
    }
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
                    OpenScreenAtStart();
                    scene.engine().Service<Templates>().BuildScene(scene, "Scenes/Game");
                    if (options_.level > 1) {
                        // Straight to a later floor: no difficulty prompt comes, so it is set here.
                        PlayerDataUtility::当前游戏难度 = 游戏难度(options_.difficulty < 0 ? 1 : options_.difficulty);
                        if (auto* gm = scene.FindObjectOfType<GMTool>(true)) gm->startLevel = options_.level;
                    }
                    if (options_.keys)
                        if (Entity* canvas = scene.Find("Canvas"))
                            scene.engine().Service<Templates>().Instantiate("UI/Menu/KeyBindingsPage", canvas);
                    if (options_.talents)
                        if (Entity* tree = NpcGrandpa::FindSkillTree(scene)) tree->SetActive(true);
                    if (options_.achievements) AchievementPageHost::Open(scene, AchievementPageHost::kAchievementPage);
                    if (options_.awards) AchievementPageHost::Open(scene, AchievementPageHost::kAwardPage);
                    if (options_.autoplay) {
                        auto* pilot = scene.CreateEntity("Autopilot")->AddComponent<Autopilot>();
                        pilot->difficulty = options_.difficulty < 0 ? 1 : options_.difficulty;
                    }
                    ++gamesStarted_;
                    if (options_.menuPage == "controls" && gamesStarted_ == 1)
                        if (auto* title = 主菜单::Instance.get()) title->OpenControls();
                    if (options_.menuPage == "map" && gamesStarted_ == 1)
                        // Once the first room stands: the map draws the level's cells.
                        scene.timers().After(0.3f, [] {
                            if (auto* map = RoomMapManager::Instance.get()) map->Open();
                        }, false);
                    if (options_.menuPage == "end" && gamesStarted_ == 1)
                        if (auto* end = EndOfRunScreen::Instance.get())
                            end->Show(RunEnd::Kind::Died, MenuText::Get("DeathIsOnlyTheBeginning"), [&scene] {
                                scene.engine().scenes().LoadScene(0);
                            });
                    BeginRun(scene);
                },
                {"Scenes/Game"}});
}

void GameApp::OpenScreenAtStart() {
    // Only the first game of the process: a run started over comes up as a player's would.
    if (gamesStarted_ > 0) return;
    // A screen opened to be looked at comes without the title over it.
    if (options_.talents || options_.keys || options_.achievements || options_.awards) 主菜单::skipNext = true;
    if (options_.menuPage.empty()) return;
    static const std::pair<const char*, int> kPages[] = {{"settings", MyMenu::kSettings},
                                                         {"equipment", MyMenu::kEquipment},
                                                         {"awards", MyMenu::kAwards},
                                                         {"achievements", MyMenu::kAchievements}};
    for (auto [name, page] : kPages)
        if (options_.menuPage == name) MyMenu::openAtStart = page;
    if (options_.menuPage == "end" || options_.menuPage == "map") 主菜单::skipNext = true;
}

void GameApp::PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (replay_) {
            // A replay reads its events from the file; the window may still be closed.
            if (event.type == SDL_QUIT) engine_->RequestQuit();
            continue;
        }
        if (recorder_.IsOpen()) recorder_.Event(event);
        DispatchEvent(event);
    }
}

void GameApp::DispatchEvent(const SDL_Event& event) {
    if (HandleWindowEvent(event, *engine_)) return;
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 && !event.key.repeat) {
        auto& display = engine_->Service<Display>();
        display.SetFullscreen(!display.fullscreen());
        MenuSettings::SetFullscreen(*engine_, display.fullscreen());
        return;
    }
    engine_->Service<Input>().HandleEvent(event);
}

bool GameApp::LoadReplay() {
    replay_.emplace();
    std::string error;
    if (!replay_->Load(options_.replayFile, error)) {
        Log::Error(error);
        return false;
    }
    // The run plays as it was recorded: same seed, floor, difficulty and controls.
    const auto& h = replay_->header();
    if (h.contains("seed") && h["seed"].is_number_integer()) options_.seed = h["seed"].get<int>();
    if (h.contains("level") && h["level"].is_number_integer()) options_.level = h["level"].get<int>();
    if (h.contains("difficulty") && h["difficulty"].is_number_integer()) options_.difficulty = h["difficulty"].get<int>();
    if (h.contains("touch") && h["touch"].is_boolean()) options_.touch = h["touch"].get<bool>();
    if (options_.language.empty() && h.contains("lang") && h["lang"].is_string())
        options_.language = h["lang"].get<std::string>();
    return true;
}

int GameApp::PrintText() {
    EngineConfig config;
    config.headless = true;
    config.assetsDir = options_.assetsDir.empty() ? DefaultAssetsDir() : options_.assetsDir;
    config.dataDir = options_.dataDir.empty() ? DefaultDataDir() : options_.dataDir;
    engine_ = std::make_unique<Engine>(config);
    TextLookupResult r = LookUpText(*engine_, *options_.printText, options_.language);
    if (!r.found) {
        std::fprintf(stderr, "fourfloors: %s\n", r.error.c_str());
        return 1;
    }
    std::printf("%s\n", r.text.c_str());
    return 0;
}

void GameApp::TraceState() {
    Scene* scene = engine_->activeScene();
    if (!scene || !engine_->trace().IsOpen()) return;
    Random::State rng = Random::GetState();
    nlohmann::ordered_json bodies = nlohmann::ordered_json::array();
    std::vector<Rigidbody2D*> found;
    for (int i = 0; i < scene->RootCount(); ++i) {
        found.clear();
        scene->Root(i)->GetComponentsInChildren(found);
        for (Rigidbody2D* rb : found) {
            Vec2 p = rb->position(), v = rb->velocity();
            bodies.push_back({rb->entity()->name(), p.x, p.y, v.x, v.y});
        }
    }
    engine_->trace().Write("state", {{"rng", {rng.s[0], rng.s[1], rng.s[2], rng.s[3]}}, {"bodies", std::move(bodies)}});
}

int GameApp::Run() {
    if (options_.printText) return PrintText();
    if (!options_.replayFile.empty() && !LoadReplay()) return kExitStartRefused;
    if (!Start()) return kExitStartRefused;
    constexpr float kHeadlessFrame = 1.f / 60.f;
    long frame = 0;
    int gamesEnded = 0;  // times the start scene came back after a game
    bool atStart = false;
    bool cappedUnended = false;
    auto last = std::chrono::steady_clock::now();
    while (!engine_->quitRequested() && (options_.frames < 0 || frame < options_.frames)) {
        if (replay_ && frame >= replay_->frameCount()) break;  // the recorded session is over
        float dt = kHeadlessFrame;
        if (!options_.headless) {
            PumpEvents();
            auto now = std::chrono::steady_clock::now();
            dt = std::chrono::duration<float>(now - last).count();
            last = now;
        }
        if (replay_) {
            for (const SDL_Event& event : replay_->EventsBefore(frame)) {
                if (recorder_.IsOpen()) recorder_.Event(event);
                DispatchEvent(event);
            }
            dt = replay_->FrameTime(frame);
        }
        if (recorder_.IsOpen()) recorder_.EndFrame(frame, dt);
        engine_->Frame(dt);
        ++frame;
        if (options_.traceState) TraceState();
        WatchRun();
        // The start scene back after a game: a run is over (the pilot's next one starts there).
        bool back = gamesStarted_ > 0 && engine_->activeScene() && engine_->activeScene()->buildIndex() == 0;
        if (back && !atStart) ++gamesEnded;
        atStart = back;
        if (options_.autoplay && runsOver_ >= options_.runs && !inRun_) break;
        if (!options_.headless && engine_->activeScene()) engine_->Service<Display>().Render(*engine_->activeScene());
        // An hour of game a run. A cut asked for with --frames is on purpose; this one means a
        // run got stuck.
        if (options_.headless && options_.frames < 0 && frame >= options_.headlessCapFrames * options_.runs) {
            cappedUnended = gamesStarted_ == 0 || gamesEnded < gamesStarted_;
            break;
        }
    }
    if (cappedUnended) ReportUnendedRun();
    bool written = Finish(frame);
    std::string error;
    if (!recorder_.Close(frame, error)) {
        Log::Error(error);
        written = false;
    }
    if (!written) return kExitOutputFailed;
    return cappedUnended ? kExitRunDidNotEnd : 0;
}

void GameApp::BeginRun(Scene& scene) {
    inRun_ = true;
    runFloor_ = options_.level;
    runDied_ = false;
    deathWatch_ = scene.FindObjectOfType<PlayerDeathRestart>(true);
    engine_->trace().Write("run_started", {{"run", gamesStarted_}, {"coins", PlayerDataUtility::Coin()}});
}

void GameApp::WatchRun() {
    if (!inRun_) return;
    Scene* active = engine_->activeScene();
    if (active && active->buildIndex() == 0) {
        EndRun(runDied_ ? "died" : runFloor_ >= 4 ? "finished" : "left");
        return;
    }
    if (WorldManager* world = WorldManager::Instance.get()) runFloor_ = world->CurrentLevel;
    if (PlayerDeathRestart* death = deathWatch_.get(); death && death->dead()) runDied_ = true;
}

void GameApp::EndRun(const char* outcome) {
    inRun_ = false;
    ++runsOver_;
    engine_->trace().Write("run_over", {{"run", gamesStarted_},
                                        {"outcome", outcome},
                                        {"floor", runFloor_},
                                        {"coins", PlayerDataUtility::Coin()}});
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
    // A run cut short by the frame budget or the window closing.
    if (inRun_) EndRun("stopped");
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
