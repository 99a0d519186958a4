#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include <sqlite3.h>

#include <sys/wait.h>
#include <unistd.h>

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

// Opens the store in `dir` and checks it reads the values a good store held, refuses writes and
// said so once; 0 when all holds, else the number of the first check that failed.
int ReadsWhatItHolds(const std::string& dir) {
    LogCapture log;
    SettingsStore store(dir);
    if (store.GetInt("Coin") != 120) return 1;
    if (store.GetString("Lang") != "en") return 2;
    if (!store.HasKey("Coin")) return 3;
    if (store.writable()) return 4;
    if (log.Count(LogLevel::Error) != 1) return 5;
    if (!log.Contains("settings will not be saved", LogLevel::Error)) return 6;
    if (!log.Contains(store.path(), LogLevel::Error)) return 7;
    if (store.SetInt("Coin", 5)) return 8;
    if (store.GetInt("Coin") != 120) return 9;
    return 0;
}

void FillGoodStore(const std::string& dir) {
    SettingsStore store(dir);
    ASSERT_TRUE(store.SetInt("Coin", 120));
    ASSERT_TRUE(store.SetString("Lang", "en"));
}

// A folder sits where SQLite makes its shared-memory file: the folder takes no side file.
TEST(SettingsStore, StoreWhoseSideFilesCannotBeMadeReadsWhatItHolds) {
    test::TempFolder dir;
    FillGoodStore(dir.str());
    std::filesystem::create_directory(dir / (std::string(SettingsStore::kFileName) + "-shm"));
    EXPECT_EQ(ReadsWhatItHolds(dir.str()), 0);
}

// A read-only data folder. Root writes anywhere, so then the store is opened by a child process
// running as "nobody".
TEST(SettingsStore, StoreInAReadOnlyFolderReadsWhatItHolds) {
    test::TempFolder dir;
    std::string data = dir / "data";
    FillGoodStore(data);
    namespace fs = std::filesystem;
    fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    fs::permissions(data, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    int code = -1;
    if (::geteuid() != 0) {
        code = ReadsWhatItHolds(data);
    } else {
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(100);
            ::_exit(ReadsWhatItHolds(data));
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    fs::permissions(data, fs::perms::owner_all);  // so the folder can be removed
    EXPECT_EQ(code, 0) << "check " << code << " of ReadsWhatItHolds failed";
}

// Reads are answered from memory and a write of the value a key holds leaves the file alone; a
// changed value still reaches the file (a fresh connection reads it).
TEST(SettingsStore, ReadsAndUnchangedWritesRunNoStatement) {
    test::TempFolder dir;
    {
        SettingsStore store(dir.str());
        ASSERT_TRUE(store.SetInt("GameRunTimes", 3));
        ASSERT_TRUE(store.SetFloat("音量", 0.5f));
        ASSERT_TRUE(store.SetString("Lang", "en"));
    }
    SettingsStore store(dir.str());
    size_t opened = store.statementsRun();
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(store.GetInt("GameRunTimes"), 3);
        EXPECT_EQ(store.GetFloat("音量"), 0.5f);
        EXPECT_EQ(store.GetString("Lang"), "en");
        EXPECT_TRUE(store.HasKey("Lang"));
        EXPECT_FALSE(store.HasKey("absent"));
    }
    EXPECT_EQ(store.statementsRun(), opened);

    struct Case {
        const char* name;
        std::function<bool(SettingsStore&)> write;
        bool changes;
    };
    const Case cases[] = {
        {"same int", [](SettingsStore& s) { return s.SetInt("GameRunTimes", 3); }, false},
        {"same float", [](SettingsStore& s) { return s.SetFloat("音量", 0.5f); }, false},
        {"same text", [](SettingsStore& s) { return s.SetString("Lang", "en"); }, false},
        {"absent key deleted", [](SettingsStore& s) { return s.DeleteKey("absent"); }, false},
        {"other int", [](SettingsStore& s) { return s.SetInt("GameRunTimes", 4); }, true},
        {"same number as another kind", [](SettingsStore& s) { return s.SetFloat("GameRunTimes", 4.f); }, true},
        {"other text", [](SettingsStore& s) { return s.SetString("Lang", "zh-CN"); }, true},
        {"key deleted", [](SettingsStore& s) { return s.DeleteKey("音量"); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        size_t before = store.statementsRun();
        EXPECT_TRUE(c.write(store));
        EXPECT_EQ(store.statementsRun(), before + (c.changes ? 1 : 0));
    }
    SettingsStore fresh(dir.str());
    EXPECT_EQ(fresh.GetFloat("GameRunTimes"), 4.f);
    EXPECT_EQ(fresh.GetInt("GameRunTimes", -1), -1);  // now a float
    EXPECT_EQ(fresh.GetString("Lang"), "zh-CN");
    EXPECT_FALSE(fresh.HasKey("音量"));
}

// A key written behind the game's back with a kind the game does not know is still a key, and no
// read of a known kind finds it.
TEST(SettingsStore, RowOfAnUnknownKindIsAKeyThatReadsAsTheDefault) {
    test::TempFolder dir;
    {
        SettingsStore store(dir.str());
        ASSERT_TRUE(store.SetInt("Odd", 8));
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir / SettingsStore::kFileName).c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "UPDATE settings SET kind = 7 WHERE key = 'Odd'", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    SettingsStore store(dir.str());
    EXPECT_TRUE(store.HasKey("Odd"));
    EXPECT_EQ(store.GetInt("Odd", 1), 1);
    EXPECT_EQ(store.GetString("Odd", "d"), "d");
    EXPECT_TRUE(store.SetInt("Odd", 8));  // written again as an int: it reads back
    EXPECT_EQ(store.GetInt("Odd"), 8);
}
