// Scripted barrages: when each starts and stops, their pace by phase, one at a time, the stop by
// a new room, rows with bad entries, and the on/off and density settings read at each start.
#include <gtest/gtest.h>

#include <cmath>

#include "BulletScreenWorld.h"
#include "bulletscreen/BulletScreenSettings.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/persistence/SettingsStore.h"

namespace ff::test {
namespace {

// Plays scripted barrages frame by frame in a headless world and watches them through the
// manager's state and sent count, the overlay's waiting comment and the trace. The fixture opens
// the trace before any Shoot, so every start, stop and skip of a test can be read back. Its two
// rows are addressed by index: row 0 lasts 3 s, row 1 lasts 1.5 s. Tests of density, stored
// settings, bad rows and the packaged table build worlds of their own, because they need other
// rows or none.
class Barrages : public ::testing::Test {
protected:
    void SetUp() override {
        w.AddOverlay();
        // Row 0: 1 s at 0.1, then 1 s at 0.25, then 1 s at 0.5 -> about 10 + 4 + 2 comments.
        w.AddBarrages({Row("稳:3,冲冲冲:2|4,666:1"), Row("菜:1", 0.5f, 0.1f, 1.f, 0.1f, 1.5f, 0.1f)});
        w.OpenTrace();
    }
    BulletScreenWorld w;
};

TEST_F(Barrages, ARowPlaysItsThreePhasesOnRealTimeAndEnds) {
    w.barrages->Shoot(0);
    EXPECT_TRUE(w.barrages->Playing());
    EXPECT_EQ(w.barrages->PlayingIndex(), 0);
    std::vector<int> sentBy;  // comments sent by the end of each half second
    for (int half = 0; half < 8; ++half) {
        w.StepSeconds(0.5f);
        sentBy.push_back(w.barrages->sentCount());
    }
    // Two half seconds make a phase, so entries 1, 3 and 5 are the totals at 1, 2 and 3 s. The
    // tolerance of one covers a comment that falls on a phase border.
    EXPECT_NEAR(sentBy[1], 10, 1) << "0.1 s apart in the first second";
    EXPECT_NEAR(sentBy[3] - sentBy[1], 4, 1) << "0.25 s apart in the second";
    EXPECT_NEAR(sentBy[5] - sentBy[3], 2, 1) << "0.5 s apart in the third";
    EXPECT_FALSE(w.barrages->Playing());
    // Entry 7 is the total at 4 s, a full second after the row's end, so nothing trickled out
    // late.
    EXPECT_EQ(sentBy[7], sentBy[5]);
    // TraceLines closes the trace before reading it, so it is called after the last step whose
    // events matter.
    auto start = w.TraceLines("barrage");
    ASSERT_EQ(start.size(), 1u);
    EXPECT_EQ(start[0]["kind"], "boss_killed");
    EXPECT_EQ(start[0]["comments"], 3);
    EXPECT_EQ(start[0]["density"], 1.0);
}

TEST_F(Barrages, TheRowsCommentsReachTheOverlayByWeight) {
    int stable = 0, burst = 0, go = 0;
    auto look = [&] {
        const std::string& c = w.overlay->Waiting();
        stable += c == "稳";
        go += c == "冲冲冲";
        // A plain "666" has only three characters and fits none of the three counters, so the sum
        // at the end would fall short if it were sent without becoming a burst.
        burst += !c.empty() && c.find_first_not_of('6') == std::string::npos && c.size() >= 5;
    };
    w.barrages->Shoot(0);  // the first comment comes at once
    look();
    // The buffer is looked at only when the sent count has moved, otherwise a comment that waits
    // for several frames would be counted again in each.
    for (int f = 0; f < 60 * 3; ++f) {
        const int before = w.barrages->sentCount();
        w.Step();
        if (w.barrages->sentCount() != before) look();
    }
    EXPECT_GT(stable, 0);
    EXPECT_GT(go, 0);
    EXPECT_EQ(stable + go + burst, w.barrages->sentCount()) << "only the row's comments, 666 as a burst";
}

TEST_F(Barrages, ShootStopEndsItAndDoesNothingWhenNoneRuns) {
    w.barrages->ShootStop();
    EXPECT_FALSE(w.barrages->Playing());
    w.barrages->Shoot(0);
    w.StepSeconds(0.5f);
    w.barrages->ShootStop();
    const int sent = w.barrages->sentCount();
    w.StepSeconds(2.f);
    EXPECT_EQ(w.barrages->sentCount(), sent);
    EXPECT_FALSE(w.barrages->Playing());
    auto end = w.TraceLines("barrage_end");
    // One line, not two: the ShootStop made while nothing ran left no trace of an end.
    ASSERT_EQ(end.size(), 1u);
    EXPECT_EQ(end[0]["stopped"], true);
}

TEST_F(Barrages, ANewRequestReplacesTheRunningBarrage) {
    w.barrages->Shoot(0);
    w.StepSeconds(0.3f);
    w.barrages->Shoot(1);
    EXPECT_EQ(w.barrages->PlayingIndex(), 1);
    // This is 1.9 s after the first Shoot. Row 0 alone would still have 1.1 s to go, so a barrage
    // playing now could only be the replaced one.
    w.StepSeconds(1.6f);
    EXPECT_FALSE(w.barrages->Playing()) << "row 1 lasts 1.5 s, and row 0 is gone";
}

TEST_F(Barrages, AnIndexOutsideTheTableDoesNothing) {
    // The table holds rows 0 and 1, so 2 is the first index past its end.
    for (int index : {-1, 2, 99}) {
        w.barrages->Shoot(index);
        EXPECT_FALSE(w.barrages->Playing()) << index;
    }
    EXPECT_TRUE(w.TraceLines("barrage").empty());
}

TEST_F(Barrages, ItKeepsGoingWhileTheGameIsPaused) {
    w.time().timeScale = 0.f;
    w.barrages->Shoot(1);
    w.StepSeconds(1.f);
    // Row 1 sends every 0.1 s, about 10 comments in this second, although game time stands still.
    EXPECT_GE(w.barrages->sentCount(), 8) << "comments fly on real time";
    auto moving = BulletScreenWorld::Moving();
    ASSERT_FALSE(moving.empty());
    EXPECT_LT(moving.front()->x(), moving.front()->startPos.x);
}

TEST_F(Barrages, SwitchedOffNothingStartsAndOnAgainTheNextRequestPlays) {
    BulletScreenSettings::SetEnabled(w.engine(), false);
    w.barrages->Shoot(0);
    w.overlay->ShootWhenKillBoss();
    w.StepSeconds(1.f);
    EXPECT_FALSE(w.barrages->Playing());
    EXPECT_FALSE(w.overlay->Cheering());
    EXPECT_TRUE(BulletScreenWorld::Moving().empty());
    BulletScreenSettings::SetEnabled(w.engine(), true);
    w.barrages->Shoot(0);
    EXPECT_TRUE(w.barrages->Playing());
    // One line is for the refused barrage and one for the refused boss cheer; the request after
    // switching on again adds none.
    EXPECT_EQ(w.TraceLines("barrage_skipped").size(), 2u);
}

TEST(BarrageDensity, MoreDensityMoreCommentsAndAChangeCountsFromTheNextStart) {
    BulletScreenWorld w;
    w.AddOverlay();
    w.AddBarrages({Row("稳:1,菜:1", 1.f, 0.1f, 2.f, 0.2f, 3.f, 0.3f)});
    auto play = [&] {
        w.barrages->Shoot(0);
        // Half a second longer than the row's 3 s, so the whole row has been sent. The count is
        // used without subtracting the earlier plays because it starts over with each Shoot.
        w.StepSeconds(3.5f);
        return w.barrages->sentCount();
    };
    const int normal = play();
    BulletScreenSettings::SetDensity(w.engine(), 2.f);
    const int dense = play();
    BulletScreenSettings::SetDensity(w.engine(), 0.25f);
    const int sparse = play();
    // Each phase lasts 1 s, at 0.1, 0.2 and 0.3 s apart: 18 comments. Density 2 should then give
    // about 36, and 0.25 about 4 or 5.
    EXPECT_NEAR(normal, 10 + 5 + 3, 2);
    EXPECT_NEAR(dense, 2 * normal, 3);
    EXPECT_NEAR(sparse, normal / 4.0, 2);
}

struct DensityCase {
    float stored, used;
};
class DensityClamp : public ::testing::TestWithParam<DensityCase> {};

TEST_P(DensityClamp, AStoredDensityOutsideItsRangeIsClampedAndSaidOnce) {
    BulletScreenWorld w;
    LogCapture log;
    // Written straight to the store, because SetDensity clamps before it saves and a value out of
    // range would never get there.
    w.engine().Service<SettingsStore>().SetFloat(BulletScreenSettings::kDensityKey, GetParam().stored);
    EXPECT_FLOAT_EQ(BulletScreenSettings::Density(w.engine()), GetParam().used);
    // Read a second time so that the count below proves the warning is not repeated.
    BulletScreenSettings::Density(w.engine());
    const bool outside = !(GetParam().stored == GetParam().used);
    EXPECT_EQ(log.Count(LogLevel::Warning), outside ? 1 : 0);
    if (outside) {
        EXPECT_TRUE(log.Contains("弹幕密度", LogLevel::Warning));
    }
}

INSTANTIATE_TEST_SUITE_P(Values, DensityClamp,
                         ::testing::Values(DensityCase{1.f, 1.f}, DensityCase{0.25f, 0.25f}, DensityCase{2.f, 2.f},
                                           DensityCase{1.5f, 1.5f}, DensityCase{0.1f, 0.25f},
                                           DensityCase{-3.f, 0.25f}, DensityCase{7.f, 2.f}));

TEST(BarrageSettings, DefaultsAreOnAndOne) {
    BulletScreenWorld w;
    EXPECT_TRUE(BulletScreenSettings::Enabled(w.engine()));
    EXPECT_FLOAT_EQ(BulletScreenSettings::Density(w.engine()), 1.f);
    // NaN is neither below nor above the range, so it takes the default of 1 instead of one of the
    // bounds.
    EXPECT_FLOAT_EQ(BulletScreenSettings::Clamp(std::nanf("")), 1.f);
    BulletScreenSettings::SetDensity(w.engine(), 9.f);
    EXPECT_FLOAT_EQ(w.engine().Service<SettingsStore>().GetFloat(BulletScreenSettings::kDensityKey), 2.f);
}

struct BadRowCase {
    const char* content;
    std::vector<std::string> kept;
    const char* named;  // a fragment of the message
};
class BadRows : public ::testing::TestWithParam<BadRowCase> {};

TEST_P(BadRows, BadEntriesAreNamedOnceWithFileAndRowAndTheRestPlays) {
    BulletScreenWorld w;
    w.AddOverlay();
    LogCapture log;
    // The bad row comes second, after a good one, so the message has to carry the right row number
    // and not just 0.
    w.AddBarrages({Row("稳:1"), Row(GetParam().content)}, "Json/BulletScreenData.json");
    const Barrage& b = w.barrages->barrages().at(1);
    std::vector<std::string> kept;
    for (const auto& e : b.entries) kept.push_back(e.text);
    EXPECT_EQ(kept, GetParam().kept);
    // One warning per row, however many entries are bad: "稳:x,冲:y" has two and still gives a
    // single warning, which must mention "y".
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("Json/BulletScreenData.json: row 1", LogLevel::Warning));
    EXPECT_TRUE(log.Contains(GetParam().named, LogLevel::Warning)) << log.Lines().back().text;
    w.barrages->Shoot(1);
    EXPECT_EQ(w.barrages->Playing(), !kept.empty());
}

// A weight may be a pair such as the fixture's "2|4", but "5|2" runs downwards and is refused.
// When a comment is repeated it is kept once.
INSTANTIATE_TEST_SUITE_P(
    Rows, BadRows,
    ::testing::Values(BadRowCase{"稳:abc,冲:2", {"冲"}, "bad weight \"abc\""},
                      BadRowCase{"稳:-1,冲:2", {"冲"}, "bad weight \"-1\""},
                      BadRowCase{"稳:5|2,冲:2", {"冲"}, "bad weight \"5|2\""},
                      BadRowCase{"稳:1|,冲:2", {"冲"}, "bad weight \"1|\""},
                      BadRowCase{"稳,冲:2", {"冲"}, "no \":weight\""},
                      BadRowCase{":3,冲:2", {"冲"}, "no comment text"},
                      BadRowCase{"冲:2,", {"冲"}, "no comment text"},
                      BadRowCase{"冲:2,冲:3", {"冲"}, "repeats"},
                      BadRowCase{"稳:x,冲:y", {}, "bad weight \"y\""},
                      BadRowCase{"", {}, "no comments"}));

TEST(BadRowTimes, ANegativeOrNonNumberTimeLeavesTheRowUnplayed) {
    BulletScreenWorld w;
    w.AddOverlay();
    LogCapture log;
    // The first row has a negative interval, the second a NaN as the end of its first phase; each
    // costs one warning.
    w.AddBarrages({Row("稳:1", 1.f, -0.1f), Row("稳:1", std::nanf(""))});
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    for (int i : {0, 1}) {
        w.barrages->Shoot(i);
        EXPECT_FALSE(w.barrages->Playing()) << i;
    }
}

TEST(PackagedBarrages, TheGamesTableReadsWithoutAComplaint) {
    BulletScreenWorld w;
    LogCapture log;
    auto* m = w.scene().CreateEntity("Barrages")->AddComponent<BulletScreenDataManager>();
    // No SetRows here: the step lets the manager read its own table, and the log capture is
    // already in place to catch what it says.
    w.Step();
    ASSERT_GE(m->barrages().size(), 4u);
    for (const Barrage& b : m->barrages()) EXPECT_TRUE(b.playable());
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

}  // namespace
}  // namespace ff::test
