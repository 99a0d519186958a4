/*
 * Checks the player's saved values, read and written through static functions where the form
 * without an argument reads and the form with one writes. They work on the engine of the world
 * made last, so tests of stored values create a FoundationWorld first. Values end up in the
 * settings store, some of them enciphered, while coins have a file of their own under the save
 * manager. Several values are also kept in memory, which is why tests restart the world or write
 * to a store directly to see what was really saved.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <vector>

#include "FoundationWorld.h"
#include "foundation/PlayerDataUtility.h"
#include "platform/core/Log.h"
#include "platform/persistence/EncryptedSettings.h"
#include "platform/persistence/SaveLoadManager.h"
#include "platform/persistence/SettingsStore.h"
#include "support/ReadFile.h"

using namespace ff;
using P = PlayerDataUtility;

namespace {

// Asks the save manager for the path, so the tests read, damage or delete the very file the game
// uses.
std::string CoinFile(test::FoundationWorld& w) { return w.engine().Service<SaveLoadManager>().FilePath("nioc"); }

}  // namespace

TEST(PlayerDataUtility, FreshInstallReadsTheDefaults) {
    test::FoundationWorld w;
    EXPECT_EQ(P::视野大小(), 6.f);
    EXPECT_EQ(P::游戏开启次数(), 0);
    EXPECT_EQ(P::音量(), 1.f);
    EXPECT_EQ(P::音效(), 1.f);
    EXPECT_FALSE(P::是否固定摇杆());
    EXPECT_EQ(P::AimDistance(), 10.f);
    EXPECT_EQ(P::Coin(), 0);
    EXPECT_EQ(P::总获得金币(), 0);
    EXPECT_EQ(P::死亡次数(), 0);
    EXPECT_EQ(P::杀怪数量(), 0);
    EXPECT_EQ(P::游戏总时间(), 0.f);
    EXPECT_FALSE(P::提示疾风靴());
    EXPECT_FALSE(P::提示圣光盾());
    EXPECT_FALSE(P::提示时间项链());
    EXPECT_EQ(P::上次显示天赋树广告时间(), DateTime::MinValue());
    EXPECT_FALSE(std::filesystem::exists(CoinFile(w)));  // no coin file until the first write
}

TEST(PlayerDataUtility, EveryValueSurvivesARestart) {
    test::FoundationWorld w;
    DateTime shown = DateTime::FromParts(2024, 6, 1, 12, 30, 0, 0, DateTimeKind::Utc);
    P::视野大小(7.5f);
    P::游戏开启次数(12);
    P::音量(0.25f);
    P::音效(0.f);
    P::是否固定摇杆(true);
    P::AimDistance(14.f);
    P::Coin(1234);
    P::总获得金币(50000);
    P::死亡次数(3);
    P::杀怪数量(250);
    P::游戏总时间(7200.5f);
    P::提示疾风靴(true);
    P::提示时间项链(true);
    P::上次显示天赋树广告时间(shown);
    w.Restart();
    EXPECT_EQ(P::视野大小(), 7.5f);
    EXPECT_EQ(P::游戏开启次数(), 12);
    EXPECT_EQ(P::音量(), 0.25f);
    EXPECT_EQ(P::音效(), 0.f);
    EXPECT_TRUE(P::是否固定摇杆());
    EXPECT_EQ(P::AimDistance(), 14.f);
    EXPECT_EQ(P::Coin(), 1234);
    EXPECT_EQ(P::总获得金币(), 50000);
    EXPECT_EQ(P::死亡次数(), 3);
    EXPECT_EQ(P::杀怪数量(), 250);
    EXPECT_EQ(P::游戏总时间(), 7200.5f);
    EXPECT_TRUE(P::提示疾风靴());
    // This flag was not written above. It must stay false between two neighbours that were set,
    // which shows that each of the three is stored under its own key.
    EXPECT_FALSE(P::提示圣光盾());
    EXPECT_TRUE(P::提示时间项链());
    EXPECT_EQ(P::上次显示天赋树广告时间(), shown);
}

TEST(PlayerDataUtility, CoinsOfAnySignSurviveARestart) {
    // The file holds the value less 73019, so small amounts are stored as negative numbers and the
    // largest int as a positive one. The smallest int gives -2147483648 - 73019 = -2147556667,
    // which does not fit in 32 bits and must still come back unchanged.
    const int values[] = {1234, 0, -5, -1234567, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()};
    test::FoundationWorld w;
    for (int v : values) {
        SCOPED_TRACE(v);
        P::Coin(v);
        EXPECT_EQ(P::Coin(), v);
        w.Restart();
        EXPECT_EQ(P::Coin(), v);
    }
}

TEST(PlayerDataUtility, CoinFileHoldsTheScrambledText) {
    // 1234 - 73019 = -71785, reversed "58717-", base64 "NTg3MTct", reversed again.
    test::FoundationWorld w;
    P::Coin(1234);
    // The quotes belong to the file: the scrambled text is stored as a single JSON string.
    EXPECT_EQ(ff::test::ReadFile(CoinFile(w)), "\"tcTM3gTN\"");
    P::Coin(-5);  // -73024 -> "42037-" -> "NDIwMzct"
    EXPECT_EQ(ff::test::ReadFile(CoinFile(w)), "\"tczMwIDN\"");
}

TEST(PlayerDataUtility, DamagedCoinFileReadsTheLastGoodValue) {
    struct Case {
        const char* name;
        const char* damage;
    };
    // The rows fail at successive steps of reading: parsing the JSON, finding a string in it,
    // undoing the base64, and turning the result into a number. The last row gets through the
    // first three and ends with letters where digits are needed.
    const Case cases[] = {
        {"truncated JSON", "\"tcTM3"},
        {"garbage", "\x01\x02 not json"},
        {"wrong type", "{\"coins\":5}"},
        {"text that is not base64", "\"%%%%\""},
        {"base64 of something else", "\"=8GbsVGa\""},  // "hello" scrambled
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::FoundationWorld w;
        P::Coin(300);
        // The second write matters: it makes 300 the earlier copy and puts 450 into the main file,
        // which is then overwritten with the damage.
        P::Coin(450);
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the restart reads the file.
        std::ofstream(CoinFile(w), std::ios::binary) << c.damage;
        w.Restart();
        LogCapture log;
        EXPECT_EQ(P::Coin(), 300);  // the copy kept before the last write
        EXPECT_TRUE(log.Contains("nioc", LogLevel::Error));
        // The damaged bytes are set aside unchanged under a numbered name, not discarded.
        EXPECT_EQ(ff::test::ReadFile(CoinFile(w) + ".corrupt-1"), c.damage);
        // Spending goes on from there and the good copy stays good.
        P::Coin(P::Coin() - 100);
        w.Restart();
        EXPECT_EQ(P::Coin(), 200);
    }
}

TEST(PlayerDataUtility, DamagedCoinFileWithoutAGoodCopyReadsZero) {
    test::FoundationWorld w;
    P::Coin(99);  // a single write leaves no earlier copy
    std::ofstream(CoinFile(w), std::ios::binary) << "[1,2";
    w.Restart();
    LogCapture log;
    // A fresh install reads zero as well, so only the logged error tells the two apart.
    EXPECT_EQ(P::Coin(), 0);
    EXPECT_TRUE(log.Contains("nioc", LogLevel::Error));
}

TEST(PlayerDataUtility, CoinFileIsReadOnceThenCached) {
    test::FoundationWorld w;
    P::Coin(70);
    w.Restart();
    // This read after the restart fills the cache, and the read after the file is deleted is
    // answered from there.
    EXPECT_EQ(P::Coin(), 70);
    std::filesystem::remove(CoinFile(w));
    EXPECT_EQ(P::Coin(), 70);
}

TEST(PlayerDataUtility, AimDistanceOfZeroIsReadFromTheStoreEveryTime) {
    test::FoundationWorld w;
    // Writing through this service goes round the AimDistance setter, so the value kept in memory
    // is not updated and the test can tell a cached read from one that reaches the store.
    auto& secret = w.engine().Service<EncryptedSettings>();
    P::AimDistance(0.f);
    EXPECT_EQ(P::AimDistance(), 0.f);
    secret.SetFloat("AimDistance", 0.f);
    EXPECT_EQ(P::AimDistance(), 0.f);
    // 0 is "not loaded": the next read goes to the store and caches what it finds.
    secret.SetFloat("AimDistance", 12.f);
    EXPECT_EQ(P::AimDistance(), 12.f);
    secret.SetFloat("AimDistance", 15.f);
    EXPECT_EQ(P::AimDistance(), 12.f);  // cached now
}

TEST(PlayerDataUtility, FixedJoystickIsTrueOnlyForAStoredOne) {
    test::FoundationWorld w;
    auto& store = w.engine().Service<SettingsStore>();
    // A plain nonzero test would take 2, -1 and 11 for true; the getter has to compare with
    // exactly 1.
    const std::pair<int, bool> cases[] = {{1, true}, {0, false}, {2, false}, {-1, false}, {11, false}};
    for (auto [stored, expected] : cases) {
        store.SetInt("是否固定摇杆", stored);
        EXPECT_EQ(P::是否固定摇杆(), expected) << stored;
    }
    P::是否固定摇杆(true);
    EXPECT_EQ(store.GetInt("是否固定摇杆", -1), 1);
    P::是否固定摇杆(false);
    EXPECT_EQ(store.GetInt("是否固定摇杆", -1), 0);
}

TEST(PlayerDataUtility, CountersAreStoredEnciphered) {
    test::FoundationWorld w;
    P::死亡次数(4321);
    std::string stored = w.engine().Service<SettingsStore>().GetString("死亡次数");
    // An empty string does not contain 4321 either, so without this line a value that was never
    // stored would pass the next check.
    EXPECT_FALSE(stored.empty());
    EXPECT_EQ(stored.find("4321"), std::string::npos);
}

TEST(PlayerDataUtility, CoinTotalCheckSeesTheNewTotalBeforeItIsStored) {
    test::FoundationWorld w;
    P::总获得金币(100);
    std::vector<std::pair<int, int>> seen;  // (new total, stored total at the time)
    // The check is called inside the setter before the write, so a read from within it still gives
    // the old total: while 60000 is being set, it sees 10001.
    P::SetCoinTotalCheck([&](int total) { seen.emplace_back(total, P::总获得金币()); });
    P::总获得金币(10001);
    P::总获得金币(60000);
    // The hook is set through a static function and refers to the local vector, so it must be
    // taken off before the test returns. The write of 70000 then adds no third pair.
    P::SetCoinTotalCheck(nullptr);
    P::总获得金币(70000);
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{10001, 100}, {60000, 10001}}));
    EXPECT_EQ(P::总获得金币(), 70000);
}

TEST(PlayerDataUtility, HellModeFollowsTheCurrentDifficulty) {
    const std::pair<游戏难度, bool> cases[] = {{游戏难度::简单, false}, {游戏难度::普通, false}, {游戏难度::困难, true}};
    for (auto [d, hell] : cases) {
        P::当前游戏难度 = d;
        EXPECT_EQ(P::当前地狱模式(), hell);
    }
    // The difficulty is static and shared by the tests of this process, so it is not left at the
    // 困难 of the last case.
    P::当前游戏难度 = 游戏难度::简单;
}

TEST(PlayerDataUtility, LanguageFollowsTheDeviceTag) {
    // Chinese counts as 繁体 when the tag names Hant, TW, HK or MO, and as 简体 otherwise. Everything
    // else, Japanese and the empty tag included, gives 英文. Underscores and an encoding suffix, as
    // in zh_CN.UTF-8, are accepted too.
    const std::pair<const char*, P::语言> cases[] = {
        {"zh-TW", P::语言::繁体},   {"zh-HK", P::语言::繁体},      {"zh-MO", P::语言::繁体},
        {"zh-Hant", P::语言::繁体}, {"zh_Hant_HK", P::语言::繁体}, {"zh", P::语言::简体},
        {"zh-CN", P::语言::简体},   {"zh-SG", P::语言::简体},      {"zh-Hans", P::语言::简体},
        {"zh_CN.UTF-8", P::语言::简体}, {"ja", P::语言::英文},     {"ja-JP", P::语言::英文},
        {"en-US", P::语言::英文},   {"fr", P::语言::英文},         {"", P::语言::英文},
    };
    test::FoundationWorld w;
    for (auto [tag, language] : cases) {
        SCOPED_TRACE(tag);
        EXPECT_EQ(P::LanguageOf(tag), language);
        w.SetLanguage(tag);
        if (*tag) {
            EXPECT_EQ(P::当前语言(), language);  // every read asks the device again
        }
    }
}

TEST(PlayerDataUtility, UnboundReadsDefaultsAndLogs) {
    {
        test::FoundationWorld w;
        P::Coin(500);
    }  // the engine goes, and the binding with it
    LogCapture log;
    // The 500 written a moment ago in the same process must not show through: the cached coins go
    // together with the binding.
    EXPECT_EQ(P::Coin(), 0);
    EXPECT_EQ(P::视野大小(), 6.f);
    EXPECT_EQ(P::AimDistance(), 10.f);
    P::死亡次数(3);  // dropped, not a crash
    EXPECT_EQ(P::死亡次数(), 0);
    EXPECT_EQ(P::当前语言(), P::语言::英文);
    EXPECT_TRUE(log.Contains("not bound", LogLevel::Error));
}

// The touch-controls setting is read every frame from what is kept; a change through the store
// itself, a wiped store or another engine's store must still be seen.
TEST(PlayerDataUtility, TouchControlsFollowEveryChangeOfTheStore) {
    test::FoundationWorld w;
    auto& settings = w.engine().Service<SettingsStore>();
    EXPECT_FALSE(P::TouchControls());
    P::TouchControls(true);
    EXPECT_TRUE(P::TouchControls());
    settings.SetInt("TouchControls", 0);
    EXPECT_FALSE(P::TouchControls());
    settings.SetInt("TouchControls", 1);
    EXPECT_TRUE(P::TouchControls());
    settings.DeleteAll();
    EXPECT_FALSE(P::TouchControls());
    settings.SetInt("TouchControls", 1);
    // The kept value has to be true at this point, or the false read from the second world would
    // prove nothing.
    ASSERT_TRUE(P::TouchControls());

    // The first world is still alive here; the binding moves to the newer one all the same.
    test::FoundationWorld other;  // binds to its own, fresh store
    EXPECT_FALSE(P::TouchControls());
}
