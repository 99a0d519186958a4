/*
 * Checks what is looked at before the game starts: bad table files make StartupChecks::Run return
 * false, while a data folder that cannot be written to is only logged. The tests point an engine
 * at good, broken or unwritable folders and compare the result with the captured log.
 * DataFolderWritable is also called by itself, because it leaves a probe file in the folder for a
 * moment and clears away old ones.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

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
    // The three faults below are expected from this one call, so checking has to go on after the
    // first bad table.
    EXPECT_FALSE(StartupChecks::Run(w.engine()));
    EXPECT_TRUE(log.Contains("Json/SkillData.json is missing", LogLevel::Error));
    EXPECT_TRUE(log.Contains("Json/LevelData.json is not valid JSON: line 3, column ", LogLevel::Error));
    EXPECT_TRUE(log.Contains("Json/EnemyPickerData.json: expected an object with a \"list\" array", LogLevel::Error));
    EXPECT_FALSE(log.Contains("WeaponData"));
}

TEST(StartupChecks, UnwritableDataFolderIsReportedButDoesNotStopTheGame) {
    test::TempFolder dir;
    // A plain file where a folder is expected cannot be written into even by root, whom permission
    // bits would not stop.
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

// A game killed with -9 during its folder check leaves its probe behind; the next start removes it.
TEST(StartupChecks, ProbesOfGamesNoLongerRunningAreRemovedAtStart) {
    test::TempFolder dir;
    auto make = [&](const std::string& name) { std::ofstream(dir / name) << "ok"; };
    const std::string gone = ".write-check-2147483646.tmp";  // beyond any pid the system hands out
    const std::string goneDone = ".write-check-2147483645";
    // This process is running, yet a leftover with its own number is removed. The one of the
    // parent process stays, since that process is alive and could be in the middle of its own
    // check.
    const std::string ours = ".write-check-" + std::to_string(::getpid()) + ".tmp";
    const std::string living = ".write-check-" + std::to_string(::getppid()) + ".tmp";
    // With x in place of a process number there is no owner to look for, so that name is left
    // alone like the unrelated files.
    const std::string others[] = {"keep.tmp", ".write-check-x.tmp", "settings.sqlite3"};
    for (const auto& n : {gone, goneDone, ours, living}) make(n);
    for (const auto& n : others) make(n);

    EXPECT_TRUE(StartupChecks::DataFolderWritable(dir.str()));
    namespace fs = std::filesystem;
    EXPECT_FALSE(fs::exists(dir / gone));
    EXPECT_FALSE(fs::exists(dir / goneDone));
    EXPECT_FALSE(fs::exists(dir / ours));
    EXPECT_TRUE(fs::exists(dir / living));
    for (const auto& n : others) EXPECT_TRUE(fs::exists(dir / n)) << n;
    // Its own probe went too once the check was done.
    int probes = 0;
    for (const auto& e : fs::directory_iterator(dir.path()))
        probes += e.path().filename().string().rfind(".write-check-", 0) == 0;
    EXPECT_EQ(probes, 2);  // the living game's and the odd name
}
