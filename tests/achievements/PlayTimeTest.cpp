// Play-time settlement: each second of play is added once, however often it is settled; time
// at time scale 0 is not play; the game manager settles when the app goes away.
#include <gtest/gtest.h>

#include "achievements/AchievementManager.h"
#include "achievements/游戏管理器.h"
#include "foundation/PlayerDataUtility.h"
#include "platform/persistence/TempFolder.h"
#include "support/TestScene.h"

namespace ff::test {
namespace {

// Uses a plain test scene with just the tracker and the game manager, so no other component of the
// game adds to the stored play time.
class PlayTime : public ::testing::Test {
protected:
    // Config reads the path of the data folder while the members are still being built. This works
    // because data is declared, and so constructed, before ts.
    PlayTime() : ts(Config()) {
        PlayerDataUtility::Bind(ts.engine());
        Entity* managers = ts.scene().CreateEntity("Managers");
        achievements = managers->AddComponent<AchievementManager>();
        game = managers->AddComponent<游戏管理器>();
    }
    EngineConfig Config() {
        EngineConfig c = TestScene::DefaultConfig();
        c.dataDir = data.str();
        return c;
    }
    float Total() { return PlayerDataUtility::游戏总时间(); }
    /// Whole frames of 1/60 s.
    void Play(int frames) { ts.Step(frames); }

    // Must stay above ts: the scene needs the folder at construction, and in the reverse order of
    // destruction the folder goes last.
    TempFolder data;
    TestScene ts;
    AchievementManager* achievements = nullptr;
    游戏管理器* game = nullptr;
};

TEST_F(PlayTime, AManagerStartsWithNothingSettledAndNoRevive) {
    EXPECT_EQ(game->本次已结算游戏时间(), 0.f);
    EXPECT_EQ(game->复活次数, 0);
    EXPECT_EQ(游戏管理器::Instance.get(), game);
    EXPECT_EQ(AchievementManager::Instance.get(), achievements);
}

TEST_F(PlayTime, EachSecondIsAddedOnceHoweverOftenItIsSettled) {
    // Starts from 100 to show that settling adds to the stored total: 120 frames are 2 seconds, so
    // 102.
    PlayerDataUtility::游戏总时间(100.f);
    Play(120);
    achievements->结算游戏时间();
    EXPECT_NEAR(Total(), 102.f, 1e-3f);
    float once = Total();
    achievements->结算游戏时间();
    // Compares exactly, with no tolerance: a second settlement without a frame in between must add
    // zero, not merely very little.
    EXPECT_EQ(Total(), once) << "settling again at once adds nothing";
    Play(60);
    achievements->结算游戏时间();
    achievements->结算游戏时间();
    EXPECT_NEAR(Total(), 103.f, 1e-3f);
    // The game manager remembers the 2 + 1 seconds settled in this run. The 100 stored before are
    // no part of it.
    EXPECT_NEAR(game->本次已结算游戏时间(), 3.f, 1e-3f);
}

TEST_F(PlayTime, TimeWhileThePausedGameStandsStillIsNotPlay) {
    Play(60);
    ts.time().timeScale = 0.f;
    // These 600 frames would be 10 seconds if they counted. Only the 60 before and the 30 after
    // do, which makes 1.5 seconds.
    Play(600);
    ts.time().timeScale = 1.f;
    Play(30);
    achievements->结算游戏时间();
    EXPECT_NEAR(Total(), 1.5f, 1e-3f);
}

TEST_F(PlayTime, PauseAndFocusLossForOneSwitchAwaySettleTwiceWithoutCountingTwice) {
    Play(90);
    ts.engine().NotifyPause(true);
    EXPECT_NEAR(Total(), 1.5f, 1e-3f);
    // Losing focus settles as well, but the pause just before has already taken the 90 frames, so
    // nothing is left to add.
    ts.engine().NotifyFocus(false);
    EXPECT_NEAR(Total(), 1.5f, 1e-3f);
    // Coming back settles nothing.
    Play(60);
    ts.engine().NotifyPause(false);
    ts.engine().NotifyFocus(true);
    EXPECT_NEAR(Total(), 1.5f, 1e-3f);
    // Quitting settles the 60 frames that were still open: 90 + 60 = 150 frames, or 2.5 seconds.
    ts.engine().NotifyQuit();
    EXPECT_NEAR(Total(), 2.5f, 1e-3f);
}

// Parts of a second must be neither rounded up nor lost: twice 20 frames give 40/60 of a second,
// not two whole seconds and not zero.
TEST_F(PlayTime, TwoSwitchesAwayWithinASecondAddAtMostThatSecond) {
    Play(20);
    ts.engine().NotifyPause(true);
    Play(20);
    ts.engine().NotifyPause(true);
    EXPECT_LE(Total(), 1.f);
    EXPECT_NEAR(Total(), 40.f / 60.f, 1e-3f);
}

TEST_F(PlayTime, TheTotalIsStoredAndOutlivesTheRun) {
    Play(60);
    achievements->结算游戏时间();
    // The utility is bound to one engine at a time, so it is released before a second scene opens
    // the same folder.
    PlayerDataUtility::Unbind();
    {
        TestScene again(Config());
        PlayerDataUtility::Bind(again.engine());
        EXPECT_NEAR(PlayerDataUtility::游戏总时间(), 1.f, 1e-3f);
    }
    // Restores the binding the fixture made, because the inner scene it pointed to is gone.
    PlayerDataUtility::Bind(ts.engine());
}

TEST_F(PlayTime, TheDisplayCopiesFollowTheStoredCounters) {
    PlayerDataUtility::杀怪数量(7);
    PlayerDataUtility::游戏总时间(42.f);
    // One frame refreshes the display copies. That frame is also play, hence the tolerance of 0.05
    // around 42.
    Play(1);
    EXPECT_EQ(achievements->杀死怪物数量, 7);
    EXPECT_NEAR(achievements->游戏时间, 42.f, 0.05f);
}

// The amount already settled is kept in the game manager. Without one, settling must do nothing,
// neither fail nor add the 60 frames played.
TEST(PlayTimeAlone, WithoutAGameManagerNothingIsSettled) {
    TempFolder data;
    EngineConfig c = TestScene::DefaultConfig();
    c.dataDir = data.str();
    TestScene ts(c);
    PlayerDataUtility::Bind(ts.engine());
    auto* a = ts.scene().CreateEntity("A")->AddComponent<AchievementManager>();
    ts.Step(60);
    a->结算游戏时间();
    EXPECT_EQ(PlayerDataUtility::游戏总时间(), 0.f);
}

}  // namespace
}  // namespace ff::test

namespace ff::test {
namespace {

// The tracker's two counters are kept in memory once read; the memory belongs to the stores it
// was read from.
TEST(CounterMemory, ABindingToAnotherDataFolderReadsThatFoldersCounters) {
    TempFolder first, second;
    auto config = [](const TempFolder& data) {
        EngineConfig c = TestScene::DefaultConfig();
        c.dataDir = data.str();
        return c;
    };
    {
        TestScene a(config(first));
        PlayerDataUtility::Bind(a.engine());
        PlayerDataUtility::杀怪数量(5);
        PlayerDataUtility::游戏总时间(7.5f);
        EXPECT_EQ(PlayerDataUtility::杀怪数量(), 5);
        // The first scene is still alive here. Values kept from it would show up as 5 and 7.5
        // where this empty folder must give 0.
        TestScene b(config(second));
        PlayerDataUtility::Bind(b.engine());
        EXPECT_EQ(PlayerDataUtility::杀怪数量(), 0);
        EXPECT_EQ(PlayerDataUtility::游戏总时间(), 0.f);
        // Written while the second folder is bound, so it must not turn up in the first one, where
        // 5 is expected below.
        PlayerDataUtility::杀怪数量(3);
    }
    // Opened after both scenes are closed, so the counters come from what was stored in the first
    // folder.
    TestScene again(config(first));
    PlayerDataUtility::Bind(again.engine());
    EXPECT_EQ(PlayerDataUtility::杀怪数量(), 5) << "written through to the first folder's store";
    EXPECT_EQ(PlayerDataUtility::游戏总时间(), 7.5f);
    PlayerDataUtility::Unbind();
}

}  // namespace
}  // namespace ff::test
