#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Resources.h"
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

// The last good copy is the version before the last save; while flushes wait, the version the last
// flush took to the disk is kept too (a power cut may empty the file and its copy), and loads when
// neither of them does. A flush between saves 4 and 5.
TEST_F(DurableWritesTest, TheFlushedVersionIsKeptWhileFlushesWait) {
    struct Case {
        const char* name;
        double delay;
        std::vector<std::string> flushed;  // the flushed copy after saves 2 to 6 ("" none)
    };
    const Case cases[] = {
        {"flushes wait", kNever, {"1", "1", "1", "4", "4"}},
        {"every write flushed", 0.0, {"", "", "", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DurableWrites::SetDelay(c.delay);
        test::TempFolder dir;
        SaveLoadManager saves(dir.str());
        std::string path = saves.FilePath("Coin");
        ASSERT_TRUE(saves.Save(nlohmann::ordered_json(1), "Coin"));
        for (int v = 2; v <= 6; ++v) {
            if (v == 5) DurableWrites::Flush();
            ASSERT_TRUE(saves.Save(nlohmann::ordered_json(v), "Coin"));
            EXPECT_EQ(ff::test::ReadFile(path), std::to_string(v));
            EXPECT_EQ(ff::test::ReadFile(SaveLoadManager::BackupPath(path)), std::to_string(v - 1));
            EXPECT_EQ(ff::test::ReadFile(SaveLoadManager::FlushedPath(path)), c.flushed[size_t(v - 2)]) << v;
            EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
        }
        // What a power cut may leave of unflushed versions: empty files.
        std::ofstream(path, std::ios::binary) << "";
        std::ofstream(SaveLoadManager::BackupPath(path), std::ios::binary) << "";
        LogCapture log;
        auto loaded = SaveLoadManager(dir.str()).Load("Coin");
        if (c.flushed.back().empty()) {
            EXPECT_FALSE(loaded);
        } else {
            EXPECT_EQ(loaded, nlohmann::ordered_json(std::stoi(c.flushed.back())));
        }
        saves.DeleteSave("Coin");
        EXPECT_FALSE(std::filesystem::exists(SaveLoadManager::FlushedPath(path)));
        EXPECT_FALSE(SaveLoadManager(dir.str()).Load("Coin"));
        DurableWrites::Flush();
    }
}

// Where the flushed copy cannot be made (a folder that takes no second name for a file), saves
// still keep the file and its last good copy, and the file is not flushed at every save.
TEST_F(DurableWritesTest, SavesWhereNoFlushedCopyCanBeMadeAreNotFlushedEachTime) {
    DurableWrites::SetDelay(kNever);
    SaveLoadManager saves(dir_.str());
    std::string path = saves.FilePath("Coin");
    // A folder in the copy's place: neither removed nor linked over.
    std::filesystem::create_directories(SaveLoadManager::FlushedPath(path) + "/in-the-way");
    ASSERT_TRUE(saves.Save(nlohmann::ordered_json(1), "Coin"));
    size_t before = AtomicFile::Syncs();
    for (int v = 2; v <= 12; ++v) {
        ASSERT_TRUE(saves.Save(nlohmann::ordered_json(v), "Coin"));
        EXPECT_EQ(ff::test::ReadFile(path), std::to_string(v));
        EXPECT_EQ(ff::test::ReadFile(SaveLoadManager::BackupPath(path)), std::to_string(v - 1));
    }
    EXPECT_LE(AtomicFile::Syncs() - before, 1u);  // the one try at making the copy
    EXPECT_EQ(SaveLoadManager(dir_.str()).Load("Coin"), nlohmann::ordered_json(12));
}

// A temporary left by a killed writer can be another name's file (a swap leaves the old file under
// the temporary's name until it is removed): no write goes into it.
TEST_F(DurableWritesTest, AWriteNeverGoesIntoALeftTemporary) {
    struct Case {
        const char* name;
        bool (*write)(const std::string&, std::string_view, std::string&);
    };
    for (const Case& c : {Case{"write", &AtomicFile::Write}, Case{"replace", &AtomicFile::Replace}}) {
        SCOPED_TRACE(c.name);
        DurableWrites::SetDelay(kNever);
        test::TempFolder dir;
        std::string error;
        std::string path = dir / "Coin.json", copy = dir / "Coin.json.bak";
        ASSERT_TRUE(AtomicFile::Write(path, "\"one\"", error)) << error;
        ASSERT_TRUE(AtomicFile::Write(copy, "\"copy\"", error)) << error;
        ASSERT_EQ(::link(copy.c_str(), (path + ".tmp").c_str()), 0);
        ASSERT_TRUE(c.write(path, "\"two\"", error)) << error;
        EXPECT_EQ(ff::test::ReadFile(path), "\"two\"");
        EXPECT_EQ(ff::test::ReadFile(copy), "\"copy\"");
        EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    }
}

// Replacing never writes into the file it replaces (a link to it keeps the old content), and makes
// the file when there is none.
TEST_F(DurableWritesTest, AReplacedFileKeepsItsContentUnderAnotherName) {
    DurableWrites::SetDelay(kNever);
    std::string error;
    std::string path = dir_ / "Coin.json", kept = dir_ / "Coin.json.bak";
    ASSERT_TRUE(AtomicFile::Replace(path, "\"one\"", error)) << error;
    EXPECT_EQ(ff::test::ReadFile(path), "\"one\"");
    ASSERT_TRUE(AtomicFile::Keep(path, kept, "\"one\"", error)) << error;
    ASSERT_TRUE(AtomicFile::Replace(path, "\"two\"", error)) << error;
    EXPECT_EQ(ff::test::ReadFile(path), "\"two\"");
    EXPECT_EQ(ff::test::ReadFile(kept), "\"one\"");
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    EXPECT_EQ(DurableWrites::Waiting(), 2u);  // the file and its folder wait for the flush
}

// A writer killed at a random moment, with flushes between its saves: the file holds the last
// finished save or the next, a last good copy left is whole and not newer, and saving on keeps one.
TEST_F(DurableWritesTest, AKilledWriterLeavesTheFileAndAWholeCopy) {
    test::TempFolder dir;
    std::mt19937 random(20261225);  // fixed seed: the same kill moments on every run
    std::uniform_int_distribution<int> delayMicros(0, 20000);
    auto isNumber = [](const nlohmann::ordered_json& j, std::string& why) {
        if (j.is_number_integer()) return true;
        why = "not a number";
        return false;
    };
    int start = 0;
    for (int round = 0; round < 16; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int pipeEnds[2];
        ASSERT_EQ(::pipe(pipeEnds), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeEnds[0]);
            DurableWrites::SetDelay(kNever);
            SaveLoadManager saves(dir.str());
            for (int v = start + 1; v < start + 1000000; ++v) {
                if (!saves.Save(nlohmann::ordered_json(v), "Coin")) ::_exit(2);
                if (::write(pipeEnds[1], &v, sizeof v) != sizeof v) ::_exit(3);
                if (v % 5 == 0) DurableWrites::Flush();
            }
            ::_exit(0);
        }
        ::close(pipeEnds[1]);
        ::usleep(useconds_t(delayMicros(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        int last = start, v;
        while (::read(pipeEnds[0], &v, sizeof v) == sizeof v) last = v;
        ::close(pipeEnds[0]);

        LogCapture log;
        SaveLoadManager saves(dir.str());
        auto loaded = saves.Load("Coin", isNumber);
        ASSERT_TRUE(loaded);
        int value = loaded->get<int>();
        EXPECT_TRUE(value == last || value == last + 1) << value << " after " << last;
        EXPECT_EQ(log.Count(LogLevel::Error), 0u);
        // A kill between dropping the old copy and linking the new one leaves none: the file is whole.
        std::string copyPath = SaveLoadManager::BackupPath(saves.FilePath("Coin"));
        std::string copy = ff::test::ReadFile(copyPath);
        if (std::filesystem::exists(copyPath)) {
            std::string why;
            auto parsed = ParseJson(copy, why);
            ASSERT_TRUE(parsed && parsed->is_number_integer()) << "copy \"" << copy << "\"";
            EXPECT_LE(parsed->get<int>(), value);  // the same when killed right after keeping it
        }
        start = value;
        ASSERT_TRUE(saves.Save(nlohmann::ordered_json(start + 1), "Coin"));
        start += 1;
        EXPECT_EQ(ff::test::ReadFile(SaveLoadManager::BackupPath(saves.FilePath("Coin"))), std::to_string(value));
    }
    EXPECT_GT(start, 16);  // the writer got past its first saves in some rounds
}
