#pragma once
/// The running game: the engine, its scenes and the main loop, windowed or headless.
#include <memory>
#include <optional>

#include <SDL2/SDL.h>

#include "app/CommandLine.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/input/InputRecording.h"

namespace ff {
class PlayerDeathRestart;
class Scene;
}

namespace ff::app {

class GameApp {
public:
    static constexpr const char* kAdsDemoSetting = "广告演示";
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
    /// `--ads`, else the setting "广告演示" (1: the demo card), else no ads.
    void ChooseAdsProvider();
    void RegisterScenes();
    /// Hands pending window and input events to the engine (recorded when asked); windowed only.
    void PumpEvents();
    /// One window or input event, from the devices or from a replay.
    void DispatchEvent(const SDL_Event& event);
    /// Takes the seed and run settings of the recording to replay; false when it cannot be read.
    bool LoadReplay();
    /// The screen asked for with --menu, opened once the first game scene is built.
    void OpenScreenAtStart();
    /// `--print-text`: prints the key's text and returns 0, or names the missing key and returns 1.
    int PrintText();
    /// Run bookkeeping for the trace: a line when a game starts and when it is over.
    void BeginRun(Scene& scene);
    void WatchRun();
    /// `--trace-state`: the random state and the pose of every active body, a line a frame.
    void TraceState();
    void EndRun(const char* outcome);
    /// Logs and traces the level and room a run was stuck in.
    void ReportUnendedRun();
    /// Quits and writes the screenshot and the trace's last line; false when a write failed.
    bool Finish(long frames);

    Options options_;
    std::unique_ptr<Engine> engine_;
    int gamesStarted_ = 0;
    InputRecorder recorder_;
    std::optional<InputReplay> replay_;
    int runsOver_ = 0;
    bool inRun_ = false;
    int runFloor_ = 1;
    bool runDied_ = false;
    Ref<PlayerDeathRestart> deathWatch_;
};

}  // namespace ff::app
