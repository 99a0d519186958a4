#pragma once
// One headless engine per fuzz process, with every component kind of the game known, the game's
// assets and a data folder of its own; made on the first input and kept, since making it costs
// far more than one input. The log goes nowhere: a fuzzer hunts crashes, not messages.
#include <filesystem>
#include <string>
#include <unistd.h>

#include "game/GameComponents.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"

namespace ff::fuzz {

class FuzzWorld {
public:
    static FuzzWorld& Get() {
        static FuzzWorld world;
        return world;
    }

    Engine& engine() { return engine_; }
    Scene& scene() { return *engine_.activeScene(); }
    const std::filesystem::path& data() const { return data_; }

    /// Destroys what an input built, so inputs do not pile up in the scene.
    void Clear() {
        Scene& s = scene();
        while (s.RootCount() > 0) s.DestroyImmediate(s.Root(s.RootCount() - 1));
    }
    /// Empties the data folder (save files, set-aside copies).
    void ClearData() {
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(data_, ec)) std::filesystem::remove_all(e.path(), ec);
    }

private:
    FuzzWorld() : data_(MakeData()), engine_(Config(data_)) {
        Log::PushSink([](LogLevel, std::string_view) {});
        RegisterGameComponents(engine_);
        engine_.scenes().Add({"Fuzz", nullptr, {}});
        engine_.scenes().LoadScene(0);
    }
    static std::filesystem::path MakeData() {
        auto dir = std::filesystem::temp_directory_path() / ("ff-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        return dir;
    }
    static EngineConfig Config(const std::filesystem::path& data) {
        EngineConfig c;
        c.assetsDir = FF_ASSETS_DIR;
        c.dataDir = data.string();
        c.headless = true;
        return c;
    }

    std::filesystem::path data_;
    Engine engine_;
};

}  // namespace ff::fuzz
