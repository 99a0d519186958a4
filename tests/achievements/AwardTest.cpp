// Awards: appended with their index, claimed once through the reward box (single, or doubled by a
// watched advertisement), never paid twice, also when the process is killed between the writes of
// a claim; a damaged award file falls back to its last good copy; the list and the unlocks hold
// across a scene reload and a restart.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fstream>

#include "AchievementWorld.h"
#include "platform/ui/Button.h"

namespace ff::test {
namespace {

/// An advertisement that is still playing when the app goes away: its completion never comes.
class EndlessAds : public 广告管理器 {
public:
    // Reports an ad as available, so the reward box shows its ad button and the press in the test
    // has something to hit.
    bool 激励广告可用() override { return true; }
    // Keeps the callback instead of calling it. Whatever the box does on completion stays undone,
    // which is the state of a player who leaves in mid-advertisement.
    void 显示激励广告(std::function<void(bool)> done) override { pending = std::move(done); }
    std::function<void(bool)> pending;
};

// Calls the click handlers directly, without asking whether the button is active or the box is
// open. A failed ASSERT here returns from this helper alone; the calling test goes on.
void Press(const Ref<Button>& button) {
    ASSERT_TRUE(button);
    button->onClick.Invoke();
}

// An award's index equals its place in the list, whether or not it can still be claimed, because
// later claims address it by that number.
TEST(Awards, AreNumberedInTheOrderTheyCameAndCountedWhileClaimable) {
    AchievementWorld w;
    EXPECT_TRUE(w.awards->myAwardList.myAwards.empty());
    // Pays 10, 20 and 30 coins for indexes 0, 1 and 2, so the amount alone tells which award a
    // claim returned.
    for (int i = 0; i < 3; ++i) w.awards->AddNewAward("award " + std::to_string(i), true, 10 * (i + 1));
    w.awards->AddNewAward("already paid", false, 5);
    const auto& list = w.awards->myAwardList.myAwards;
    ASSERT_EQ(list.size(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(list[size_t(i)].index, i);
    EXPECT_EQ(w.awards->WaitToGet(), 3);
    // Marks the award as claimed and hands it back as it is after the change: canGet is already
    // false, and 20 is the amount of index 1. It moves no coins in this test.
    std::optional<MyAward> got = w.awards->GotAward(1);
    ASSERT_TRUE(got.has_value());
    EXPECT_FALSE(got->canGet);
    EXPECT_EQ(got->award, 20);
    EXPECT_EQ(w.awards->WaitToGet(), 2);
    // An unknown index gives an empty optional and leaves the count of claimable awards as it was.
    EXPECT_FALSE(w.awards->GotAward(9).has_value()) << "no award holds index 9";
    EXPECT_EQ(w.awards->WaitToGet(), 2);
    // Reads the file from disk, not the manager's memory, so a claim that changed the list without
    // saving it would fail here.
    EXPECT_FALSE(w.ReadAwards()["myAwards"][1]["canGet"].get<bool>()) << "saved at once";
}

// One way through the reward box for an award of 40 coins: which button is pressed, what the fake
// ad reports, and what must come out of it.
struct ClaimCase {
    const char* name;
    bool viaAd;
    // Matters only when viaAd is set; the plain claim never asks the ad gateway.
    bool watched;
    int paid;
    const char* message;
    // The value expected in the trace line. It follows whether the ad was watched to its end, not
    // which button was pressed.
    bool doubled;
};

class Claim : public ::testing::TestWithParam<ClaimCase> {};

TEST_P(Claim, PaysTheCoinsOnceShowsWhatWasPaidAndMarksTheAward) {
    const ClaimCase& c = GetParam();
    AchievementWorld w;
    w.ads->available = true;
    w.ads->watched = c.watched;
    // The trace has to be open before the claim, since the award lines counted at the end are read
    // back from it.
    w.t().OpenTrace();
    PlayerDataUtility::Coin(100);
    // Starting values other than zero show that the payment is added and not just stored: a
    // watched ad must give 180 coins and a lifetime total of 580. The total also stays far below
    // 10000, where a coin achievement would add an award of its own.
    PlayerDataUtility::总获得金币(500);
    w.awards->AddNewAward("for the test", true, 40);
    ASSERT_NE(w.box, nullptr);
    int after = 0;
    // The last argument ties the box to award 0. The callback counts completed claims, so it must
    // run once for the payment and not again for a refused one.
    w.box->Show(40, [&] { ++after; }, 0);
    EXPECT_TRUE(w.box->IsOpen());
    EXPECT_EQ(w.box->coinText->text, "40");
    EXPECT_TRUE(w.box->buttonAD->entity()->activeSelf()) << "an advertisement can be shown";
    Press(c.viaAd ? w.box->buttonAD : w.box->buttonGet);
    EXPECT_FALSE(w.box->IsOpen());
    EXPECT_EQ(PlayerDataUtility::Coin(), 100 + c.paid);
    EXPECT_EQ(PlayerDataUtility::总获得金币(), 500 + c.paid);
    EXPECT_EQ(w.LastMessage(), c.message);
    EXPECT_EQ(after, 1);
    EXPECT_FALSE(w.awards->myAwardList.myAwards[0].canGet);
    // The same award offered again (a second click, a stale line): nothing more is paid.
    w.box->Show(40, [&] { ++after; }, 0);
    // Award 0 is no longer claimable, so this press pays nothing and does not run the callback
    // either, although the box was shown with the same 40 coins.
    Press(c.viaAd ? w.box->buttonAD : w.box->buttonGet);
    EXPECT_EQ(PlayerDataUtility::Coin(), 100 + c.paid);
    EXPECT_EQ(PlayerDataUtility::总获得金币(), 500 + c.paid);
    EXPECT_EQ(after, 1);
    auto lines = w.t().TraceLines("award");
    // One line for two presses: the refused claim leaves no trace line, so the trace can be summed
    // to get the coins paid.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["index"], 0);
    EXPECT_EQ(lines[0]["coins"], c.paid);
    EXPECT_EQ(lines[0]["double"], c.doubled);
}

// With 40 coins on offer, the plain button pays 40, a watched ad pays 2 x 40 = 80, and an ad cut
// short still pays the plain 40 with a message that says why it was not doubled.
INSTANTIATE_TEST_SUITE_P(Ways, Claim,
                         ::testing::Values(ClaimCase{"Claimed", false, false, 40, "You got 40 coins", false},
                                           ClaimCase{"AdWatched", true, true, 80, "You got 80 coins", true},
                                           ClaimCase{"AdCutShort", true, false, 40,
                                                     "The ad didn't finish: you got 40 coins", false}),
                         [](const ::testing::TestParamInfo<ClaimCase>& info) { return std::string(info.param.name); });

TEST(RewardBox, OffersNoAdvertisementWhenNoneCanBeShown) {
    AchievementWorld w;
    // The world sets its fake ads to unavailable, and this test leaves them so. The callback is
    // null, which the box must accept when the claim completes.
    w.box->Show(10, nullptr);
    EXPECT_TRUE(w.box->IsOpen());
    EXPECT_FALSE(w.box->buttonAD->entity()->activeSelf());
    EXPECT_TRUE(w.box->buttonGet->entity()->activeSelf());
    // Without an award index the box pays straight away (a reward of its own).
    PlayerDataUtility::Coin(0);
    Press(w.box->buttonGet);
    EXPECT_EQ(PlayerDataUtility::Coin(), 10);
}

TEST(RewardBox, AnAdvertisementStillPlayingPaysNothingAndLeavesTheAwardClaimable) {
    AchievementWorld w;
    // This gateway is created after the world's own FakeAds and has to replace it as the instance
    // the box asks; the assertion below makes sure of that before anything depends on it.
    auto* ads = w.scene().CreateEntity("Ads")->AddComponent<EndlessAds>();
    w.Step();
    ASSERT_EQ(广告管理器::Instance.get(), ads);
    PlayerDataUtility::Coin(7);
    w.awards->AddNewAward("waiting", true, 30);
    w.box->Show(30, nullptr, 0);
    Press(w.box->buttonAD);
    // The ad was started and its callback handed over, yet neither the coins nor the award may
    // have changed: payment belongs to the completion, not to the start.
    ASSERT_TRUE(ads->pending);
    EXPECT_EQ(PlayerDataUtility::Coin(), 7);
    EXPECT_TRUE(w.awards->myAwardList.myAwards[0].canGet);
    w.Restart();  // the app closed while it played
    EXPECT_EQ(PlayerDataUtility::Coin(), 7);
    EXPECT_EQ(w.awards->WaitToGet(), 1);
}

// The parameter is the step number that the claim reports through claimStepDone just before the
// process is killed.
class KilledClaim : public ::testing::TestWithParam<int> {};

TEST_P(KilledClaim, IsPaidExactlyOnceAfterTheRestart) {
    // Declared outside the worlds, so the same folder serves the preparation, the killed child and
    // the worlds that check the result.
    TempFolder data;
    {
        // The inner scope closes this world before the child process opens the same folder.
        AchievementWorld w(data.str());
        PlayerDataUtility::Coin(100);
        PlayerDataUtility::总获得金币(1000);
        w.awards->AddNewAward("first", true, 40);
        w.awards->AddNewAward("second", true, 15);
    }
    const int step = GetParam();
    // The statement runs in a child process, so the hook it sets does not reach this one, and
    // SIGKILL ends it without destructors or a last save. What the later worlds see is what had
    // been written by that step. If the step were never reported, the exit with 0 would fail the
    // expectation.
    EXPECT_EXIT(
        {
            AchievementWorld w(data.str());
            AwardDataManager::claimStepDone = [step](int done) {
                if (done == step) std::raise(SIGKILL);
            };
            w.awards->Claim(0, 40);
            std::exit(0);
        },
        ::testing::KilledBySignal(SIGKILL), "");
    // Loading must complete a payment that was cut off. Whatever the step, the result is the same:
    // 100 + 40 = 140 coins and 1000 + 40 = 1040 in total.
    AchievementWorld after(data.str());
    EXPECT_EQ(PlayerDataUtility::Coin(), 140);
    EXPECT_EQ(PlayerDataUtility::总获得金币(), 1040);
    EXPECT_FALSE(after.awards->myAwardList.myAwards[0].canGet);
    EXPECT_TRUE(after.awards->myAwardList.myAwards[1].canGet) << "the other award is untouched";
    EXPECT_FALSE(after.ReadAwards().contains("openPayment")) << "the payment is closed";
    EXPECT_FALSE(after.awards->Claim(0, 40)) << "claimed before";
    // A second start must find nothing left to complete. Were the open payment still in the file,
    // this is where the coins could be paid again.
    after.Restart();
    EXPECT_EQ(PlayerDataUtility::Coin(), 140) << "paid once";
    EXPECT_EQ(PlayerDataUtility::总获得金币(), 1040);
}

// Kills the claim once after each of steps 1 to 4, so the recovery is tried from four different
// states of the saves.
INSTANTIATE_TEST_SUITE_P(AfterWrite, KilledClaim, ::testing::Values(1, 2, 3, 4));

// Recovery compares the stored amounts with those noted in the open payment, each on its own.
// Coins at 300 match neither 100 nor 140 and stay; the total at 940 equals totalAfter and needs no
// payment. The entry is removed all the same.
TEST(KilledClaim, AnOpenPaymentWhoseCoinsChangedSinceLeavesThemAlone) {
    AchievementWorld w;
    PlayerDataUtility::Coin(300);
    PlayerDataUtility::总获得金币(940);
    w.WriteAwards(R"({"myAwards":[{"description":"d","canGet":false,"award":40,"index":0}],)"
                  R"("openPayment":{"index":0,"coinsBefore":100,"coinsAfter":140,"totalBefore":900,"totalAfter":940}})");
    w.Restart();
    EXPECT_EQ(PlayerDataUtility::Coin(), 300) << "neither the old nor the paid value: spent since, left alone";
    EXPECT_EQ(PlayerDataUtility::总获得金币(), 940) << "already paid";
    EXPECT_FALSE(w.ReadAwards().contains("openPayment"));
}

// One way the whole award file can be unusable, as opposed to a single bad entry in a good list.
struct DamagedFile {
    const char* name;
    const char* text;
    size_t awardsLeft;  // with a last good copy of two awards beside it
};

class DamagedAwards : public ::testing::TestWithParam<DamagedFile> {};

TEST_P(DamagedAwards, AreToldWithTheFileNameAndTheLastGoodCopyIsUsed) {
    const DamagedFile& c = GetParam();
    AchievementWorld w;
    w.awards->AddNewAward("one", true, 10);
    w.awards->AddNewAward("two", false, 20);
    w.awards->AddNewAward("three", true, 30);  // the copy beside the file now holds "one" and "two"
    // Writes past the manager, so the copy beside the file is not replaced by the damaged text.
    w.WriteAwards(c.text);
    // Has to exist before the restart, because the error is logged while the new world loads the
    // file.
    LogCapture log;
    w.Restart();
    EXPECT_TRUE(log.Contains("Drawa", LogLevel::Error)) << "the file is named";
    ASSERT_EQ(w.awards->myAwardList.myAwards.size(), c.awardsLeft);
    EXPECT_EQ(w.awards->myAwardList.myAwards[0].description, "one");
    EXPECT_FALSE(w.awards->myAwardList.myAwards[1].canGet) << "a claimed award stays claimed";
}

// Text that breaks off, an object whose list is a number, and valid JSON that is no object at all:
// the last two parse without error, so parsing alone is not a sufficient check.
INSTANTIATE_TEST_SUITE_P(Files, DamagedAwards,
                         ::testing::Values(DamagedFile{"NotJson", "{\"myAwards\": [", 2},
                                           DamagedFile{"NoList", "{\"myAwards\": 3}", 2},
                                           DamagedFile{"NotAnObject", "[1, 2]", 2}),
                         [](const ::testing::TestParamInfo<DamagedFile>& info) { return std::string(info.param.name); });

TEST(DamagedAwards, ABadEntryIsLeftOutAndTheRestKept) {
    AchievementWorld w;
    // The file as a whole is sound, so no older copy is needed. Entry 1 has a string where a
    // boolean belongs and entry 2 a negative amount; both are dropped and reported by their
    // number.
    w.WriteAwards(R"({"myAwards":[{"description":"good","canGet":true,"award":10,"index":0},)"
                  R"({"description":"bad","canGet":"yes","award":10,"index":1},)"
                  R"({"description":"negative","canGet":true,"award":-5,"index":2}]})");
    LogCapture log;
    w.Restart();
    ASSERT_EQ(w.awards->myAwardList.myAwards.size(), 1u);
    EXPECT_EQ(w.awards->myAwardList.myAwards[0].description, "good");
    EXPECT_TRUE(log.Contains("award 1 is not an award", LogLevel::Error));
    EXPECT_TRUE(log.Contains("award 2 is not an award", LogLevel::Error));
}

TEST(DamagedAwards, WithoutAnyGoodCopyANewEmptyListIsMadeAndSaved) {
    AchievementWorld w;
    // Removing a file that does not exist is no error, so this holds whether or not the first
    // start left a copy.
    std::filesystem::remove(w.AwardsPath() + ".bak");
    w.WriteAwards("garbage");
    LogCapture log;
    w.Restart();
    EXPECT_TRUE(w.awards->myAwardList.myAwards.empty());
    // Parsing succeeds only if the damaged text was replaced on disk, since "garbage" is not JSON.
    EXPECT_TRUE(w.ReadAwards()["myAwards"].is_array());
}

TEST(Persistence, AwardsAndUnlocksHoldAcrossASceneReloadAndARestart) {
    AchievementWorld w;
    PlayerDataUtility::当前游戏难度 = 游戏难度::简单;
    // Clearing floor one on easy without a hit unlocks two achievements, the clear and the clear
    // without a hit, hence two awards.
    w.tracker->解锁通关(1);
    ASSERT_EQ(w.awards->myAwardList.myAwards.size(), 2u);
    w.awards->Claim(0, w.awards->myAwardList.myAwards[0].award);
    // The manager pointers in the world now lead to new components. References taken into the old
    // award list would dangle, which is why the list is reached through w.awards each time.
    w.ReloadScene();
    EXPECT_EQ(w.awards->myAwardList.myAwards.size(), 2u);
    EXPECT_FALSE(w.awards->myAwardList.myAwards[0].canGet);
    EXPECT_TRUE(w.awards->myAwardList.myAwards[1].canGet);
    EXPECT_TRUE(w.tracker->UnlockedThisRun().empty()) << "a new run";
    // The unlock status outlives the scene although the tracker's list of this run starts empty,
    // so the same clear adds no awards.
    w.tracker->解锁通关(1);
    EXPECT_EQ(w.awards->myAwardList.myAwards.size(), 2u) << "nothing twice";
    w.Restart();
    EXPECT_TRUE(w.Unlocked("第一层攻克(简单)"));
    EXPECT_TRUE(w.Unlocked("第一层无伤攻克(简单)"));
    EXPECT_FALSE(w.Unlocked("第二层攻克(简单)"));
    EXPECT_EQ(w.awards->WaitToGet(), 1);
}

// The award stores the finished text, not the achievement's id. An award added under zh-TW
// therefore keeps its Chinese line after the game starts in English.
TEST(Awards, KeepTheLanguageTheyWereAddedIn) {
    TempFolder data;
    {
        AchievementWorld w(data.str(), "zh-TW");
        w.tracker->解锁死亡();
    }
    AchievementWorld w(data.str(), "en");
    ASSERT_EQ(w.awards->myAwardList.myAwards.size(), 1u);
    EXPECT_EQ(w.awards->myAwardList.myAwards[0].description, "達成《出師未捷》成就");
}

}  // namespace
}  // namespace ff::test
