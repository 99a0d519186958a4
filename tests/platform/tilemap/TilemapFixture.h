#pragma once
// A headless scene whose assets folder is the tilemap fixtures, with the module's components registered.
#include <string>

#include <gtest/gtest.h>

#include "platform/templates/ComponentRegistry.h"
#include "platform/tilemap/TilemapComponents.h"
#include "support/TestScene.h"

namespace ff::test {

class TilemapFixture : public ::testing::Test {
protected:
    TilemapFixture() : world_(Config()) { RegisterTilemapComponents(engine().Service<ComponentRegistry>()); }

    static std::string DataDir() { return std::string(FF_TEST_DATA_DIR) + "/tilemap"; }
    static EngineConfig Config() {
        EngineConfig c = TestScene::DefaultConfig();
        c.assetsDir = DataDir();
        return c;
    }

    Engine& engine() { return world_.engine(); }
    Scene& scene() { return world_.scene(); }

    TestScene world_;
};

}  // namespace ff::test
