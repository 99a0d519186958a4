#include <gtest/gtest.h>

#include <fstream>

#include "FoundationWorld.h"
#include "foundation/StartupChecks.h"
#include "platform/core/Log.h"

using namespace ff;

TEST(StartupChecks, GoodTablesPass) {
    test::FoundationWorld w;
    LogCapture log;
    EXPECT_TRUE(StartupChecks::Run(w.engine()));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST(StartupChecks, MissingOrBrokenTablesStopTheGameNamingFileAndPosition) {
    test::FoundationWorld w(test::kFixtureAssets + "/broken");
    LogCapture log;
    EXPECT_FALSE(StartupChecks::Run(w.engine()));
    EXPECT_TRUE(log.Contains("Json/SkillData.json is missing", LogLevel::Error));
    EXPECT_TRUE(log.Contains("Json/LevelData.json is not valid JSON: line 3, column ", LogLevel::Error));
    EXPECT_TRUE(log.Contains("Json/EnemyPickerData.json: expected an object with a \"list\" array", LogLevel::Error));
    EXPECT_FALSE(log.Contains("WeaponData"));
}

TEST(StartupChecks, UnwritableDataFolderIsReportedButDoesNotStopTheGame) {
    test::TempFolder dir;
    std::ofstream(dir / "plain") << "x";
    EngineConfig c;
    c.assetsDir = test::kFixtureAssets;
    c.dataDir = dir / "plain";
    Engine engine(c);
    LogCapture log;
    EXPECT_TRUE(StartupChecks::Run(engine));
    EXPECT_TRUE(log.Contains("data folder " + dir / "plain", LogLevel::Error));
    EXPECT_FALSE(StartupChecks::DataFolderWritable(dir / "plain"));
    EXPECT_TRUE(StartupChecks::DataFolderWritable(dir.str()));
}
