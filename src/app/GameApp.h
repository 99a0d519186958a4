#pragma once
/// The running game: the engine, its scenes and the main loop, windowed or headless.
#include <memory>

#include "app/CommandLine.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"

namespace ff {
class PlayerDeathRestart;
class Scene;
}

namespace ff::app {

class GameApp {
public:
    explicit GameApp(Options options);
    ~GameApp();
    /// Runs until the window closes, the run ends headless or the frame budget is spent.
    /// Returns the process exit code.
    int Run();

private:
    bool Start();
    void RegisterComponents();
    void RegisterScenes();
    /// Hands pending window and input events to the engine; windowed only.
    void PumpEvents();
    void Finish(long frames);
    /// Run bookkeeping for the trace: a line when a game starts and when it is over.
    void BeginRun(Scene& scene);
    void WatchRun();
    void EndRun(const char* outcome);

    Options options_;
    std::unique_ptr<Engine> engine_;
    int gamesStarted_ = 0;
    int runsOver_ = 0;
    bool inRun_ = false;
    int runFloor_ = 1;
    bool runDied_ = false;
    Ref<PlayerDeathRestart> deathWatch_;
};

}  // namespace ff::app
