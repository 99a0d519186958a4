#pragma once
// A headless scene whose assets are the small foundation fixtures and whose data folder is fresh,
// with PlayerDataUtility bound to it. `Restart()` starts a new engine on the same data folder, as
// when the player opens the game again.
#include <memory>
#include <string>

#include "foundation/PlayerDataUtility.h"
#include "platform/input/DeviceLanguage.h"
#include "platform/persistence/TempFolder.h"
#include "support/TestScene.h"

namespace ff::test {

inline const std::string kFixtureAssets = std::string(FF_TEST_DATA_DIR) + "/foundation";

class FoundationWorld {
public:
    explicit FoundationWorld(std::string assets = kFixtureAssets) : assets_(std::move(assets)) { Restart(); }

    void Restart() {
        scene_.reset();
        EngineConfig c;
        c.assetsDir = assets_;
        c.dataDir = data_.str();
        c.headless = true;
        scene_ = std::make_unique<TestScene>(c);
        PlayerDataUtility::Bind(engine());
    }

    Engine& engine() { return scene_->engine(); }
    Scene& scene() { return scene_->scene(); }
    TestScene& test() { return *scene_; }
    const TempFolder& data() const { return data_; }
    void SetLanguage(std::string_view tag) { engine().Service<DeviceLanguage>().SetOverride(tag); }

private:
    std::string assets_;
    TempFolder data_;
    std::unique_ptr<TestScene> scene_;
};

}  // namespace ff::test
