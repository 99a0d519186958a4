#pragma once
/// The running game: the engine, its scenes and the main loop, windowed or headless.
#include <memory>

#include "app/CommandLine.h"
#include "platform/core/Engine.h"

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
    /// The screen asked for with --menu, opened once the first game scene is built.
    void OpenScreenAtStart();
    void Finish(long frames);

    Options options_;
    std::unique_ptr<Engine> engine_;
    int gamesStarted_ = 0;
};

}  // namespace ff::app
