#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/persistence/AtomicFile.h"
#include "platform/persistence/DurableWrites.h"
#include "platform/persistence/SaveLoadManager.h"
#include "platform/persistence/SettingsStore.h"
#include "platform/persistence/TempFolder.h"
#include "support/ReadFile.h"

using namespace ff;

namespace {

// The waiting list is the process's: each test starts with nothing waiting and gives the delay back.
class DurableWritesTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = DurableWrites::Delay();
        DurableWrites::Flush();
    }
    void TearDown() override {
        DurableWrites::Flush();
        DurableWrites::SetDelay(saved_);
    }
    static constexpr double kNever = 1e12;  // no flush falls due within a test
    test::TempFolder dir_;

private:
    double saved_ = 0;
};

}  // namespace

TEST_F(DurableWritesTest, AWaitingWriteIsAlreadyWholeInItsFile) {
    DurableWrites::SetDelay(kNever);
    std::string error;
    std::string path = dir_ / "a/coin.json";
    ASSERT_TRUE(AtomicFile::Write(path, "\"first\"", error)) << error;
    ASSERT_TRUE(AtomicFile::Write(path, "\"second\"", error)) << error;
    // What a killed process leaves: the system has the new bytes though no flush ran.
    EXPECT_EQ(ff::test::ReadFile(path), "\"second\"");
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    EXPECT_EQ(DurableWrites::Waiting(), 2u);  // the file once, its folder once
    DurableWrites::FlushIfDue();
    EXPECT_EQ(DurableWrites::Waiting(), 2u);
    size_t flushes = DurableWrites::Flushes();
    DurableWrites::Flush();
    EXPECT_EQ(DurableWrites::Waiting(), 0u);
    EXPECT_EQ(DurableWrites::Flushes(), flushes + 1);
    DurableWrites::Flush();  // nothing waits: no flush
    EXPECT_EQ(DurableWrites::Flushes(), flushes + 1);
}

TEST_F(DurableWritesTest, NoDelayFlushesEveryWriteBeforeItReturns) {
    DurableWrites::SetDelay(kNever);
    std::string error;
    ASSERT_TRUE(AtomicFile::Write(dir_ / "x.json", "1", error));
    ASSERT_GT(DurableWrites::Waiting(), 0u);
    size_t flushes = DurableWrites::Flushes();
    DurableWrites::SetDelay(0);  // what waited goes now
    EXPECT_EQ(DurableWrites::Waiting(), 0u);
    EXPECT_EQ(DurableWrites::Flushes(), flushes + 1);
    ASSERT_TRUE(AtomicFile::Write(dir_ / "x.json", "2", error));
    EXPECT_TRUE(AtomicFile::SetAside(dir_ / "x.json", "old", error).size() > 0) << error;
    EXPECT_EQ(DurableWrites::Waiting(), 0u);
    EXPECT_EQ(ff::test::ReadFile(dir_ / "x.json.old-1"), "2");
}

TEST_F(DurableWritesTest, AStoreFlushIsQueuedOnceAndDroppedWhenForgotten) {
    DurableWrites::SetDelay(kNever);
    int a = 0, b = 0;
    DurableWrites::StoreChanged(&a, [&a] { ++a; });
    DurableWrites::StoreChanged(&a, [&a] { ++a; });
    DurableWrites::StoreChanged(&b, [&b] { ++b; });
    EXPECT_EQ(DurableWrites::Waiting(), 2u);
    DurableWrites::Forget(&b);
    EXPECT_EQ(DurableWrites::Waiting(), 1u);
    DurableWrites::Flush();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    DurableWrites::Flush();
    EXPECT_EQ(a, 1);
}

TEST_F(DurableWritesTest, ASettingsWriteWaitsForACheckpointUntilTheStoreCloses) {
    DurableWrites::SetDelay(kNever);
    {
        SettingsStore store(dir_.str());
        EXPECT_EQ(DurableWrites::Waiting(), 0u);
        ASSERT_TRUE(store.SetInt("Coin", 5));
        ASSERT_TRUE(store.SetInt("Coin", 6));
        EXPECT_EQ(DurableWrites::Waiting(), 1u);
        DurableWrites::Flush();  // the checkpoint runs against the open store
        EXPECT_EQ(DurableWrites::Waiting(), 0u);
        ASSERT_TRUE(store.SetInt("Coin", 7));
        EXPECT_EQ(DurableWrites::Waiting(), 1u);
    }
    EXPECT_EQ(DurableWrites::Waiting(), 0u);  // closing synced it; nothing calls a closed store
    SettingsStore again(dir_.str());
    EXPECT_EQ(again.GetInt("Coin"), 7);
}

TEST_F(DurableWritesTest, SavingTheContentAFileHoldsWritesNothing) {
    DurableWrites::SetDelay(kNever);
    SaveLoadManager saves(dir_.str());
    ASSERT_TRUE(saves.Save(nlohmann::ordered_json(1), "Coin"));
    ASSERT_TRUE(saves.Save(nlohmann::ordered_json(2), "Coin"));
    std::string path = saves.FilePath("Coin");
    EXPECT_EQ(ff::test::ReadFile(SaveLoadManager::BackupPath(path)), "1");
    DurableWrites::Flush();
    ASSERT_TRUE(saves.Save(nlohmann::ordered_json(2), "Coin"));  // the last good copy becomes it too
    EXPECT_EQ(ff::test::ReadFile(SaveLoadManager::BackupPath(path)), "2");
    EXPECT_EQ(DurableWrites::Waiting(), 2u);  // only the copy was replaced (and its folder)
    DurableWrites::Flush();
    ASSERT_TRUE(saves.Save(nlohmann::ordered_json(2), "Coin"));
    EXPECT_EQ(DurableWrites::Waiting(), 0u);  // no file replaced
    EXPECT_EQ(ff::test::ReadFile(path), "2");
    ASSERT_TRUE(saves.Save(nlohmann::ordered_json(3), "Coin"));
    EXPECT_EQ(ff::test::ReadFile(path), "3");
    EXPECT_EQ(ff::test::ReadFile(SaveLoadManager::BackupPath(path)), "2");
}
