// The app's main loop headless: how a run that is given up, or cut on purpose, ends.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/GameApp.h"
#include "platform/core/Log.h"
#include "platform/persistence/TempFolder.h"

namespace {

using ff::app::GameApp;
using ff::app::Options;

Options Headless(const ff::test::TempFolder& dir) {
    Options o;
    o.headless = true;
    o.seed = 5;
    o.dataDir = dir / "data";
    o.traceFile = dir / "trace.jsonl";
    return o;
}

nlohmann::json LastEvent(const std::string& trace, const std::string& name) {
    nlohmann::json found;
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_object() && j["event"] == name) found = j;
    }
    return found;
}

// Nobody plays: the run sits in the spawn room of level 1 until the cap.
TEST(GameApp, RunThatDoesNotEndByTheCapExitsThreeNamingLevelAndRoom) {
    ff::test::TempFolder dir;
    Options o = Headless(dir);
    o.headlessCapFrames = 240;
    ff::LogCapture log;
    int code = GameApp(o).Run();
    EXPECT_EQ(code, GameApp::kExitRunDidNotEnd);
    EXPECT_EQ(code, 3);
    EXPECT_TRUE(log.Contains("the run did not end within", ff::LogLevel::Error));
    EXPECT_TRUE(log.Contains("level 1, room 0", ff::LogLevel::Error));
    auto e = LastEvent(o.traceFile, "run_unended");
    ASSERT_TRUE(e.is_object());
    EXPECT_EQ(e["level"], 1);
    EXPECT_EQ(e["room"], 0);
    EXPECT_NE(e["template"].get<std::string>(), "");
}

// --frames cuts the run on purpose: that is a success, however far the run got.
TEST(GameApp, RunCutByFramesExitsZero) {
    ff::test::TempFolder dir;
    Options o = Headless(dir);
    o.frames = 240;
    o.headlessCapFrames = 240;
    ff::LogCapture log;
    EXPECT_EQ(GameApp(o).Run(), 0);
    EXPECT_FALSE(log.Contains("did not end"));
    EXPECT_TRUE(LastEvent(o.traceFile, "run_unended").is_null());
    EXPECT_EQ(LastEvent(o.traceFile, "quit")["frames"], 240);
}

}  // namespace
