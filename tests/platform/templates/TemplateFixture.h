#pragma once
// A headless scene whose assets folder is the template fixtures, with the test types registered.
#include <string>

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/templates/Templates.h"
#include "platform/templates/TemplateTestTypes.h"
#include "support/TestScene.h"

namespace ff::test {

class TemplateFixture : public ::testing::Test {
protected:
    TemplateFixture() : world_(Config()) { RegisterTestTypes(engine().Service<ComponentRegistry>()); }

    static EngineConfig Config() {
        EngineConfig c = TestScene::DefaultConfig();
        c.assetsDir = std::string(FF_TEST_DATA_DIR) + "/templates";
        return c;
    }

    Engine& engine() { return world_.engine(); }
    Scene& scene() { return world_.scene(); }
    Templates& templates() { return engine().Service<Templates>(); }

    /// Parses template JSON written in the test, named "Code.json" in messages.
    std::unique_ptr<Template> ParseCode(const char* text) { return templates().Parse(Json::parse(text), "Code.json"); }

    TestScene world_;
};

}  // namespace ff::test
