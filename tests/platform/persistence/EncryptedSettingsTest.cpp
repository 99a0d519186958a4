/*
 * Checks that values written through EncryptedSettings come back unchanged, and what a reader gets
 * when they cannot. Ints and floats go in through the wrapper and lie in the SettingsStore beneath
 * as unreadable text, while bools and dates lie there in plain form. Many tests therefore work on
 * both layers: they write through one and look, or do damage, through the other. Reads that fail
 * are expected to give the caller's default, with a LogCapture opened beforehand to see the error.
 * The date tests with local times fix the time zone first, because their expected texts contain
 * its offsets.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <limits>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/persistence/EncryptedSettings.h"
#include "platform/persistence/SettingsStore.h"
#include "platform/persistence/TempFolder.h"

using namespace ff;

namespace {

// The order of the members matters: the folder must exist before the store opens in it, and the
// store before the wrapper that is built on it. Destruction runs the other way, so the store is
// closed before its folder is removed.
struct Stores {
    test::TempFolder dir;
    SettingsStore store{dir.str()};
    EncryptedSettings secret{store, "test passphrase"};
};

}  // namespace

TEST(EncryptedSettings, IntsAndFloatsRoundTripAndSurviveReopening) {
    test::TempFolder dir;
    const int ints[] = {0, 1, -1, 1234, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
    const float floats[] = {0.f, 10.f, -3.25f, 1e-30f, std::numeric_limits<float>::max()};
    {
        // This pair is destroyed at the end of the block, so the reads below must come from the
        // folder and not from anything the writer held in memory.
        SettingsStore store(dir.str());
        EncryptedSettings secret(store, "pass");
        // The bounds 6 and 5 repeat the lengths of the two arrays. A value added there goes
        // untested until these loops and the reading loops below are raised too.
        for (int i = 0; i < 6; ++i) secret.SetInt("i" + std::to_string(i), ints[i]);
        for (int i = 0; i < 5; ++i) secret.SetFloat("f" + std::to_string(i), floats[i]);
    }
    SettingsStore store(dir.str());
    EncryptedSettings secret(store, "pass");
    // 99 is in neither array, so a read that fell back to its default cannot pass for a stored
    // value, not even for the stored 0.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(secret.GetInt("i" + std::to_string(i), 99), ints[i]);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(secret.GetFloat("f" + std::to_string(i), 99.f), floats[i]);
}

TEST(EncryptedSettings, StoredTextHidesTheValueAndChangesOnEveryWrite) {
    Stores s;
    s.secret.SetInt("死亡次数", 1234);
    // Reading through the store shows the text as it is kept, without deciphering it.
    std::string first = s.store.GetString("死亡次数");
    s.secret.SetInt("死亡次数", 1234);
    std::string second = s.store.GetString("死亡次数");
    EXPECT_EQ(first.find("1234"), std::string::npos);
    EXPECT_NE(first, second);  // fresh nonce
    EXPECT_EQ(s.secret.GetInt("死亡次数"), 1234);
}

TEST(EncryptedSettings, ValuesThatDoNotDecipherReadAsDefaultAndAreLogged) {
    Stores s;
    s.secret.SetInt("杀怪数量", 50);
    std::string sealed = s.store.GetString("杀怪数量");
    std::string flipped = sealed;
    // Replaces one character and keeps the length. An 'A' becomes 'B' and anything else becomes
    // 'A', so the result differs from the sealed text whatever that character was.
    flipped[10] = flipped[10] == 'A' ? 'B' : 'A';

    struct Case {
        const char* name;
        std::string stored;
    };
    const Case cases[] = {
        {"tampered", flipped},
        {"not base64", "%%%not base64%%%"},
        {"truncated", sealed.substr(0, sealed.size() / 2)},
        {"empty", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        s.store.SetString("杀怪数量", c.stored);
        // A capture for each case, opened after the write, so that an error logged for an earlier
        // case cannot satisfy the check for this one.
        LogCapture log;
        // 7 is neither the sealed 50 nor 0, so the result shows that the caller's default was
        // returned.
        EXPECT_EQ(s.secret.GetInt("杀怪数量", 7), 7);
        EXPECT_TRUE(log.Contains("杀怪数量", LogLevel::Error));
    }

    // Written under another passphrase.
    EncryptedSettings other(s.store, "another passphrase");
    // Both wrappers share one store, so this value lies under a key that s.secret can find but
    // cannot decipher.
    other.SetFloat("游戏总时间", 99.f);
    LogCapture log;
    EXPECT_EQ(s.secret.GetFloat("游戏总时间", 0.f), 0.f);
    EXPECT_TRUE(log.Contains("游戏总时间", LogLevel::Error));
}

TEST(EncryptedSettings, AFloatDoesNotReadAsAnInt) {
    Stores s;
    s.secret.SetFloat("AimDistance", 12.5f);
    LogCapture log;
    // The kind is part of what is checked on reading: asked for an int, the float gives the
    // default 3. The failed read leaves the entry alone, as the next line still finds 12.5.
    EXPECT_EQ(s.secret.GetInt("AimDistance", 3), 3);
    EXPECT_EQ(s.secret.GetFloat("AimDistance"), 12.5f);
}

TEST(EncryptedSettings, AbsentKeyReadsDefaultWithoutComplaint) {
    Stores s;
    LogCapture log;
    EXPECT_EQ(s.secret.GetInt("总获得金币"), 0);
    EXPECT_EQ(s.secret.GetFloat("AimDistance", 10.f), 10.f);
    EXPECT_FALSE(s.secret.GetBool("提示疾风靴"));
    EXPECT_EQ(s.secret.GetDateTime("x"), DateTime::MinValue());
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST(EncryptedSettings, BoolsArePlainOneOrZeroAndAnyOtherIntReadsTrue) {
    Stores s;
    s.secret.SetBool("提示圣光盾", true);
    // The default -1 tells a missing or enciphered entry from a plain 0 or 1.
    EXPECT_EQ(s.store.GetInt("提示圣光盾", -1), 1);
    s.secret.SetBool("提示圣光盾", false);
    EXPECT_EQ(s.store.GetInt("提示圣光盾", -1), 0);
    // With true as the default, false can only come from the stored 0.
    EXPECT_FALSE(s.secret.GetBool("提示圣光盾", true));
    s.store.SetInt("提示圣光盾", 2);
    EXPECT_TRUE(s.secret.GetBool("提示圣光盾"));
}

TEST(EncryptedSettings, PassphraseComesFromTheAssetsConfig) {
    test::TempFolder data;
    EngineConfig config;
    config.assetsDir = FF_ASSETS_DIR;
    config.dataDir = data.str();
    {
        Engine engine(config);
        auto& secret = engine.Service<EncryptedSettings>();
        ASSERT_TRUE(secret.ready());
        secret.SetInt("总获得金币", 321);
    }
    // The first engine is gone by now. This one reads its passphrase anew from the same assets
    // folder, and the two must agree for 321 to be deciphered.
    Engine engine(config);
    EXPECT_EQ(engine.Service<EncryptedSettings>().GetInt("总获得金币"), 321);
}

TEST(EncryptedSettings, MissingConfigIsLoggedAndValuesFallBack) {
    test::TempFolder data;
    EngineConfig config;
    config.assetsDir = data / "no-assets";
    config.dataDir = data.str();
    // Opened before the engine, so the error is caught whether it is logged while the engine is
    // built or when the service is first asked for.
    LogCapture log;
    Engine engine(config);
    auto& secret = engine.Service<EncryptedSettings>();
    EXPECT_FALSE(secret.ready());
    EXPECT_TRUE(log.Contains("EncryptedSettings", LogLevel::Error));
    EXPECT_FALSE(secret.SetInt("死亡次数", 3));
    EXPECT_EQ(secret.GetInt("死亡次数", 0), 0);
    EXPECT_TRUE(secret.SetBool("提示时间项链", true));  // plain values still work
    EXPECT_TRUE(secret.GetBool("提示时间项链"));
}

// ---- dates ----

namespace {

// Runs with a fixed zone, so local offsets are known: Central Europe, +01:00 in winter, +02:00 in summer.
class CentralEurope : public ::testing::Test {
protected:
    void SetUp() override {
        // The old value is copied into a string because the pointer from getenv may not outlive
        // the setenv below.
        const char* tz = std::getenv("TZ");
        saved_ = tz ? tz : "";
        hadTz_ = tz != nullptr;
        // POSIX counts offsets westward, so CET-1 means one hour ahead of UTC. Summer time runs
        // from the last Sunday of March to the last Sunday of October, ending at 03:00.
        setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
        tzset();
    }
    void TearDown() override {
        // A variable that was absent is removed again instead of being set to saved_, since the C
        // library treats a missing TZ and an empty one differently.
        if (hadTz_)
            setenv("TZ", saved_.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    std::string saved_;
    bool hadTz_ = false;
};

}  // namespace

TEST_F(CentralEurope, DatesRoundTripKeepingTheirKind) {
    struct Case {
        DateTime value;
        const char* text;
    };
    // The last number before the kind counts units of 100 ns, so 5 is written as .0000005. Utc
    // ends in Z, Unspecified has no suffix, and Local carries the offset in force on that date:
    // +02:00 in July, +01:00 in January.
    const Case cases[] = {
        {DateTime::MinValue(), "0001-01-01T00:00:00.0000000"},
        {DateTime::FromParts(2024, 5, 1, 13, 45, 30, 1234567, DateTimeKind::Utc), "2024-05-01T13:45:30.1234567Z"},
        {DateTime::FromParts(2024, 5, 1, 13, 45, 30, 5, DateTimeKind::Unspecified), "2024-05-01T13:45:30.0000005"},
        {DateTime::FromParts(2024, 7, 1, 8, 0, 0, 0, DateTimeKind::Local), "2024-07-01T08:00:00.0000000+02:00"},
        {DateTime::FromParts(2024, 1, 15, 23, 59, 59, 9999999, DateTimeKind::Local), "2024-01-15T23:59:59.9999999+01:00"},
        {DateTime::FromParts(9999, 12, 31, 23, 59, 59, 9999999, DateTimeKind::Utc), "9999-12-31T23:59:59.9999999Z"},
    };
    Stores s;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.value.ToRoundTripString(), c.text);
        s.secret.SetDateTime("上次显示天赋树广告时间", c.value);
        EXPECT_EQ(s.store.GetString("上次显示天赋树广告时间"), c.text);
        DateTime back = s.secret.GetDateTime("上次显示天赋树广告时间");
        EXPECT_EQ(back.ticks, c.value.ticks);
        // Equal ticks do not show that the kind survived, so it is compared separately.
        EXPECT_EQ(back.kind, c.value.kind);
    }
}

TEST_F(CentralEurope, AnOffsetFromAnotherZoneIsTurnedIntoLocalTime) {
    auto parsed = DateTime::ParseRoundTrip("2024-07-01T06:00:00.0000000+00:00");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->kind, DateTimeKind::Local);
    EXPECT_EQ(*parsed, DateTime::FromParts(2024, 7, 1, 8, 0, 0, 0, DateTimeKind::Local));
    // 00:30 at -05:00 is 05:30 UTC, and winter time adds one hour: 06:30. The July text above
    // gains two hours instead, from 06:00 to 08:00.
    auto west = DateTime::ParseRoundTrip("2024-01-01T00:30:00.0000000-05:00");
    ASSERT_TRUE(west);
    EXPECT_EQ(*west, DateTime::FromParts(2024, 1, 1, 6, 30, 0, 0, DateTimeKind::Local));
}

TEST_F(CentralEurope, NowIsLocalAndMinutesCountOnTheClockFace) {
    DateTime now = DateTime::Now();
    EXPECT_EQ(now.kind, DateTimeKind::Local);
    // The difference is taken between the two clock readings without converting their kinds, so it
    // equals the zone's offset: 3600 s in winter, 7200 s in summer. The 5 s allow for the time
    // between the two calls.
    EXPECT_NEAR(now.SecondsSince(DateTime::UtcNow()), 3600.0 * (now.ToRoundTripString().ends_with("+02:00") ? 2 : 1),
                5.0);
    DateTime a = DateTime::FromParts(2024, 3, 1, 10, 0, 0);
    DateTime b = DateTime::FromParts(2024, 3, 1, 10, 5, 0);
    EXPECT_DOUBLE_EQ(b.MinutesSince(a), 5.0);
    EXPECT_GT(now.MinutesSince(DateTime::MinValue()), 5.0);
}

TEST(DateTimeText, MalformedTextsAreRejected) {
    // Among the faults are month 13, 29 February in a year that is not a leap year, a blank in
    // place of the T, eight fraction digits, text after the Z, a one-digit offset hour and the
    // year 0.
    const char* bad[] = {"",
                         "yesterday",
                         "2024-13-01T00:00:00.0000000",
                         "2023-02-29T00:00:00.0000000",
                         "2024-05-01 13:45:30.1234567",
                         "2024-05-01T13:45:30.12345678",
                         "2024-05-01T13:45:30.1234567Zjunk",
                         "2024-05-01T13:45:30.1234567+2:00",
                         "0000-01-01T00:00:00.0000000"};
    for (const char* text : bad) EXPECT_FALSE(DateTime::ParseRoundTrip(text)) << text;
    EXPECT_TRUE(DateTime::ParseRoundTrip("2024-02-29T00:00:00"));  // fewer digits are fine
}

TEST(EncryptedSettingsDates, EmptyTextIsDefaultAndGarbageIsLoggedDefault) {
    Stores s;
    DateTime fallback = DateTime::FromParts(2000, 1, 1, 0, 0, 0);
    s.store.SetString("d", "");
    EXPECT_EQ(s.secret.GetDateTime("d", fallback), fallback);
    s.store.SetString("d", "not a date");
    LogCapture log;
    EXPECT_EQ(s.secret.GetDateTime("d", fallback), fallback);
    // The message must quote the text that could not be parsed.
    EXPECT_TRUE(log.Contains("not a date", LogLevel::Error));
}
