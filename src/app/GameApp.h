#pragma once
/// The running game: the engine, its scenes and the main loop, windowed or headless.
#include <memory>

#include "app/CommandLine.h"
#include "platform/core/Engine.h"

namespace ff::app {

class GameApp {
public:
    /// Exit codes besides 0 and 2 (a bad command line, see main).
    static constexpr int kExitStartRefused = 1;  // content or the trace file unusable
    static constexpr int kExitRunDidNotEnd = 3;  // headless, the hour passed without the run ending
    static constexpr int kExitOutputFailed = 4;  // the trace or the screenshot could not be written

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
    /// Logs and traces the level and room a run was stuck in.
    void ReportUnendedRun();
    /// Quits and writes the screenshot and the trace's last line; false when a write failed.
    bool Finish(long frames);

    Options options_;
    std::unique_ptr<Engine> engine_;
    int gamesStarted_ = 0;
};

}  // namespace ff::app
