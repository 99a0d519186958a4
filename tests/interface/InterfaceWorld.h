#pragma once
// A headless game scene with the game's assets, a headless display (so canvases lay out and
// touches reach buttons), every component registry the interface templates use, and the player
// data bound to a fresh data folder.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/FoundationComponents.h"
#include "foundation/PlayerDataUtility.h"
#include "interface/InterfaceComponents.h"
#include "platform/audio/AudioComponents.h"
#include "platform/input/Input.h"
#include "platform/persistence/TempFolder.h"
#include "platform/render/Display.h"
#include "platform/render/RenderComponents.h"
#include "platform/templates/ComponentRegistry.h"
#include "platform/templates/Templates.h"
#include "platform/tilemap/TilemapComponents.h"
#include "platform/ui/UiComponents.h"
#include "player/PlayerComponents.h"
#include "support/TestScene.h"

namespace ff::test {

inline void RegisterInterfaceTestComponents(Engine& engine) {
    auto& reg = engine.Service<ComponentRegistry>();
    RegisterTilemapComponents(reg);
    RegisterRenderComponents(reg);
    RegisterUiComponents(reg);
    RegisterAudioComponents(reg);
    RegisterFoundationComponents(reg);
    RegisterInterfaceComponents(reg);
    // The talent-tree screen is an interface template of the player's components.
    RegisterPlayerComponents(reg);
}

class InterfaceWorld {
public:
    InterfaceWorld() : ts_(Config()) {
        DisplayOptions o;
        o.headless = true;
        display_ = &engine().SetService(std::make_unique<Display>(engine(), o));
        EXPECT_TRUE(display_->Open());
        RegisterInterfaceTestComponents(engine());
        PlayerDataUtility::Bind(engine());
    }

    EngineConfig Config() {
        EngineConfig c = TestScene::DefaultConfig();
        c.dataDir = data_.str();
        return c;
    }

    Engine& engine() { return ts_.engine(); }
    Scene& scene() { return ts_.scene(); }
    Time& time() { return ts_.time(); }
    Input& input() { return engine().Service<Input>(); }
    Display& display() { return *display_; }
    Templates& templates() { return engine().Service<Templates>(); }

    Entity* Instantiate(const std::string& path, Entity* parent = nullptr) {
        Entity* e = templates().Instantiate(path, parent);
        EXPECT_NE(e, nullptr) << path;
        return e;
    }

    void Step(int frames = 1) { ts_.Step(frames); }
    void StepSeconds(float s) { ts_.StepSeconds(s); }

    /// Starts tracing into a file of the data folder; `TraceLines` reads it back.
    void OpenTrace() { ASSERT_TRUE(engine().trace().Open(data_ / "trace.jsonl")); }
    std::vector<nlohmann::json> TraceLines(const std::string& event) {
        engine().trace().Close();
        std::vector<nlohmann::json> out;
        std::ifstream in(data_ / "trace.jsonl");
        for (std::string line; std::getline(in, line);) {
            auto j = nlohmann::json::parse(line);
            if (j["event"] == event) out.push_back(j);
        }
        return out;
    }

    /// A tap (down, a frame, up, a frame) at a logical screen point.
    void Tap(Vec2 p) {
        input().PointerDown(7, p);
        Step();
        input().PointerUp(7, p);
        Step();
    }

private:
    TempFolder data_;
    TestScene ts_;
    Display* display_ = nullptr;
};

}  // namespace ff::test
