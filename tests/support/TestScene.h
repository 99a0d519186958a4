#pragma once
// A headless engine with one empty scene, stepped at a fixed 1/60 s, for tests of any module.
#include <filesystem>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "support/TempPath.h"

namespace ff::test {

class TestScene {
public:
    static constexpr float kFrame = 1.f / 60.f;

    explicit TestScene(EngineConfig config = DefaultConfig()) : engine_(std::move(config)) {
        engine_.scenes().Add({"Test", nullptr, {}});
        engine_.scenes().LoadScene(0);
    }

    static EngineConfig DefaultConfig() {
        EngineConfig c;
#ifdef FF_ASSETS_DIR
        c.assetsDir = FF_ASSETS_DIR;
#endif
        // One folder per test process: the cases of a program run side by side.
        std::filesystem::path data = TempPath("ff-test-data");
        std::error_code ec;
        std::filesystem::create_directories(data, ec);
        // Shared by every scene of the process (restarts read what earlier scenes wrote), and
        // removed when the process ends.
        struct RemoveAtExit {
            std::filesystem::path dir;
            ~RemoveAtExit() {
                std::error_code ignored;
                std::filesystem::remove_all(dir, ignored);
            }
        };
        static RemoveAtExit cleanup{data};
        c.dataDir = data.string();
        c.headless = true;
        return c;
    }

    Engine& engine() { return engine_; }
    Scene& scene() { return *engine_.activeScene(); }
    Time& time() { return engine_.time(); }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine_.Frame(kFrame);
    }
    /// Steps whole frames until at least `seconds` of real time went by.
    void StepSeconds(float seconds) {
        int frames = int(seconds / kFrame + 0.999f);
        Step(frames);
    }

private:
    Engine engine_;
};

}  // namespace ff::test
