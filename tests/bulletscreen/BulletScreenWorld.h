#pragma once
// A headless scene for the bullet screen's tests: no display, so comment sizes are the
// font-size estimate and every run is exact; its own data folder (settings do not leak between
// tests); an overlay of a chosen size with the packaged comment template; a barrage manager.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bulletscreen/BulletScreenArranger.h"
#include "bulletscreen/BulletScreenComponents.h"
#include "bulletscreen/BulletScreenDataManager.h"
#include "bulletscreen/BulletScreenManager.h"
#include "bulletscreen/BulletScreenTextElement.h"
#include "foundation/PlayerDataUtility.h"
#include "platform/core/Entity.h"
#include "platform/core/Scene.h"
#include "platform/input/DeviceLanguage.h"
#include "platform/persistence/TempFolder.h"
#include "platform/render/RenderComponents.h"
#include "platform/templates/ComponentRegistry.h"
#include "platform/templates/Templates.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiComponents.h"
#include "support/TestScene.h"

namespace ff::test {

struct OverlayShape {
    float width = 1280.f, height = 600.f;
    float usedPercent = 0.5f;
    float space = 10.f;
    int perLane = 5;
    float baseSpeed = 100.f;
    int fontSize = 30;
};

class BulletScreenWorld {
public:
    BulletScreenWorld() : ts_(Config()) {
        auto& reg = engine().Service<ComponentRegistry>();
        RegisterRenderComponents(reg);
        RegisterUiComponents(reg);
        RegisterBulletScreenComponents(reg);
        PlayerDataUtility::Bind(engine());
        Language("zh-CN");
    }
    ~BulletScreenWorld() { PlayerDataUtility::Unbind(); }

    EngineConfig Config() {
        EngineConfig c = TestScene::DefaultConfig();
        c.dataDir = data_.str();
        return c;
    }

    Engine& engine() { return ts_.engine(); }
    Scene& scene() { return ts_.scene(); }
    Time& time() { return ts_.time(); }
    void Step(int frames = 1) { ts_.Step(frames); }
    void StepSeconds(float s) { ts_.StepSeconds(s); }
    void Language(const std::string& tag) { engine().Service<DeviceLanguage>().SetOverride(tag); }

    /// An overlay of `shape`, its lanes built.
    BulletScreenManager* AddOverlay(const OverlayShape& shape = {}) {
        Entity* e = scene().CreateEntity("Comments");
        auto* rect = e->AddComponent<RectTransform>();
        rect->anchorMin = rect->anchorMax = rect->pivot = {0.f, 0.f};
        rect->sizeDelta = {shape.width, shape.height};
        // Fields as the scene sets them, before the component wakes.
        e->SetActive(false);
        overlay = e->AddComponent<BulletScreenManager>();
        overlay->_textElement = TemplateRef("UI/BulletScreenText", &engine().Service<Templates>());
        overlay->_usedPercentOfScreen = shape.usedPercent;
        overlay->_elementSpace = shape.space;
        overlay->_lineMaxElement = shape.perLane;
        overlay->_baseSpeed = shape.baseSpeed;
        overlay->_fontSize = shape.fontSize;
        e->SetActive(true);
        for (int i = 0; i < 30 && !overlay->Ready(); ++i) Step();
        EXPECT_TRUE(overlay->Ready());
        return overlay;
    }

    BulletScreenDataManager* AddBarrages(std::vector<BulletScreenData> rows, const std::string& file = "test-table") {
        barrages = scene().CreateEntity("Barrages")->AddComponent<BulletScreenDataManager>();
        barrages->SetRows(std::move(rows), file);
        return barrages;
    }

    static BulletScreenArranger& arranger() { return BulletScreenArranger::Instance(); }

    /// Every pooled comment currently flying.
    static std::vector<BulletScreenTextElement*> Moving() {
        std::vector<BulletScreenTextElement*> out;
        for (const auto& pool : arranger().pools())
            for (const auto& ref : pool)
                if (ref && ref->AvailableToMove()) out.push_back(ref.get());
        return out;
    }
    static int MovingIn(int lane) {
        int n = 0;
        for (const auto& ref : arranger().pools().at(size_t(lane))) n += ref && ref->AvailableToMove();
        return n;
    }

    /// Starts tracing into the data folder; `TraceLines` reads the lines of one event back.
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

    BulletScreenManager* overlay = nullptr;
    BulletScreenDataManager* barrages = nullptr;

private:
    TempFolder data_;
    TestScene ts_;
};

/// A barrage row of `content` with three phases.
inline BulletScreenData Row(std::string content, float t1 = 1.f, float i1 = 0.1f, float t2 = 2.f, float i2 = 0.25f,
                            float t3 = 3.f, float i3 = 0.5f) {
    return BulletScreenData(0, "test", std::move(content), t1, i1, t2, i2, t3, i3);
}

}  // namespace ff::test
