#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/Log.h"
#include "platform/persistence/SettingsStore.h"
#include "platform/persistence/TempFolder.h"

using namespace ff;

TEST(SettingsStore, ValuesSurviveReopeningTheFolder) {
    test::TempFolder dir;
    {
        SettingsStore store(dir.str());
        EXPECT_TRUE(store.SetInt("GameRunTimes", 41));
        EXPECT_TRUE(store.SetInt("GameRunTimes", -7));  // overwrite
        EXPECT_TRUE(store.SetFloat("音量", 0.35f));
        EXPECT_TRUE(store.SetString("名字", "四層樓 ✓"));
    }
    SettingsStore again(dir.str());
    EXPECT_EQ(again.GetInt("GameRunTimes"), -7);
    EXPECT_EQ(again.GetFloat("音量"), 0.35f);
    EXPECT_EQ(again.GetString("名字"), "四層樓 ✓");
}

TEST(SettingsStore, AbsentKeysAndOtherKindsReadAsTheDefault) {
    test::TempFolder dir;
    SettingsStore store(dir.str());
    store.SetFloat("View", 6.5f);
    store.SetString("Text", "12");
    EXPECT_EQ(store.GetInt("never", 3), 3);
    EXPECT_EQ(store.GetFloat("never", 6.f), 6.f);
    EXPECT_EQ(store.GetString("never", "x"), "x");
    EXPECT_EQ(store.GetInt("View", 9), 9);  // a float key is not an int
    EXPECT_EQ(store.GetInt("Text", 1), 1);
    EXPECT_EQ(store.GetString("View", "d"), "d");
}

TEST(SettingsStore, HasKeyDeleteKeyAndDeleteAll) {
    test::TempFolder dir;
    SettingsStore store(dir.str());
    store.SetInt("a", 1);
    store.SetString("b", "");
    EXPECT_TRUE(store.HasKey("a"));
    EXPECT_TRUE(store.HasKey("b"));  // an empty text is still a key
    EXPECT_FALSE(store.HasKey("c"));
    store.DeleteKey("a");
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_EQ(store.GetInt("a", 5), 5);
    store.SetFloat("c", 1.f);
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_FALSE(store.HasKey("c"));
}

TEST(SettingsStore, UnwritableDataFolderIsReportedAndReadsGiveDefaults) {
    test::TempFolder dir;
    // A data folder below a plain file can never be made, whoever runs the test.
    std::ofstream(dir / "file") << "x";
    std::string dataDir = dir / "file/data";
    LogCapture log;
    SettingsStore store(dataDir);
    EXPECT_FALSE(store.writable());
    EXPECT_TRUE(log.Contains(dataDir, LogLevel::Error));
    log.Clear();
    EXPECT_FALSE(store.SetInt("Coin", 5));
    EXPECT_TRUE(log.Contains("Coin", LogLevel::Error));
    EXPECT_EQ(store.GetInt("Coin", 2), 2);
    EXPECT_FALSE(store.HasKey("Coin"));
    EXPECT_FALSE(store.DeleteAll());
}

TEST(SettingsStore, DamagedDatabaseFileIsReportedNotFatal) {
    test::TempFolder dir;
    std::ofstream(dir / SettingsStore::kFileName) << "this is not a database, just text long enough to look like one";
    LogCapture log;
    SettingsStore store(dir.str());
    EXPECT_FALSE(store.writable());
    EXPECT_TRUE(log.Contains(SettingsStore::kFileName, LogLevel::Error));
    EXPECT_EQ(store.GetFloat("View", 6.f), 6.f);
}
