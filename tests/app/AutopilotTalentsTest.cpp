// The pilot at the talent tree: what it picks for its coins, what it reads off the screen, and
// the real screen worked by its finger: levels bought in the table's prices, coins down by
// exactly those, locked talents left alone, the screen closed at the end.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "app/AutopilotTalents.h"
#include "interface/PanelCloseButton.h"
#include "player/SkillTree.h"
#include "player/SkillTreeButton.h"
#include "player/TalentWorld.h"
#include "platform/input/Input.h"
#include "platform/templates/Templates.h"

namespace ff::app {
namespace {

using Offer = AutopilotTalents::Offer;

// Each offer is a talent followed by its price. The expected value is the talent's own number, not
// its place in the list of offers.
struct ChooseCase {
    const char* name;
    std::vector<Offer> offers;
    int coins;
    int expected;  // talent; -1: none
};

class ChooseOffer : public ::testing::TestWithParam<ChooseCase> {};

// Price and priority are weighed together. At 80 coins each, talent 0 beats talent 5; at 250
// against 80 it loses, although 500 coins would cover either.
TEST_P(ChooseOffer, TakesTheCheapestForHowMuchItIsWantedThatItCanPay) {
    const ChooseCase& c = GetParam();
    std::optional<Offer> got = AutopilotTalents::Choose(c.offers, c.coins);
    // Covers both an empty list and offers that are all too dear. The message reads the result
    // only if the check fails, which is exactly when there is one to read.
    if (c.expected < 0) {
        EXPECT_FALSE(got.has_value()) << got->talent;
        return;
    }
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->talent, c.expected);
    // The price handed back must be the one offered for that same talent, since the chosen offer
    // carries both.
    for (const Offer& o : c.offers)
        if (o.talent == got->talent) {
            EXPECT_EQ(got->price, o.price);
        }
}

// The coin limit is tried from both sides: 49 coins buy nothing at 50, while 80 coins do buy at
// 80. With 150 coins the offer at 200 drops out, so talent 3 at 120 is taken even though talent 0
// is the more wanted.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChooseOffer,
    ::testing::Values(ChooseCase{"nothing_offered", {}, 1000, -1},
                      ChooseCase{"too_few_coins", {{0, 50}, {5, 80}}, 49, -1},
                      ChooseCase{"exactly_enough", {{5, 80}}, 80, 5},
                      ChooseCase{"same_price_the_more_wanted", {{5, 80}, {0, 80}, {6, 80}}, 500, 0},
                      ChooseCase{"health_dearer_than_weighing_allows", {{0, 250}, {5, 80}}, 500, 5},
                      ChooseCase{"the_wanted_one_too_dear_the_other_paid", {{0, 200}, {3, 120}}, 150, 3},
                      ChooseCase{"unlisted_talent_comes_last", {{42, 10}, {2, 10}}, 100, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// A lower weight means more wanted. The first must be exactly 1, and each later one strictly
// greater than the one before, so two talents sharing a weight would fail.
TEST(AutopilotTalents, WeightGrowsDownThePriorityList) {
    float last = 0;
    for (int talent : AutopilotTalents::kPriority) {
        EXPECT_GT(AutopilotTalents::Weight(talent), last) << talent;
        last = AutopilotTalents::Weight(talent);
    }
    EXPECT_FLOAT_EQ(AutopilotTalents::Weight(AutopilotTalents::kPriority[0]), 1.f);
}

TEST(AutopilotTalents, ReadsLevelTextsAndNumbersAsShown) {
    struct Row {
        const char* text;
        std::optional<std::pair<int, int>> level;
    };
    // A level counts only if the whole text is number, slash, number; a missing half or trailing
    // characters give no value instead of a partial one.
    for (const Row& r : {Row{"3/10", std::pair{3, 10}}, Row{"0/5", std::pair{0, 5}}, Row{"5/5", std::pair{5, 5}},
                         Row{"", std::nullopt}, Row{"3", std::nullopt}, Row{"a/5", std::nullopt},
                         Row{"3/", std::nullopt}, Row{"3/5x", std::nullopt}})
        EXPECT_EQ(AutopilotTalents::ParseLevel(r.text), r.level) << '"' << r.text << '"';
    EXPECT_EQ(AutopilotTalents::ParseNumber("120"), 120);
    EXPECT_EQ(AutopilotTalents::ParseNumber("?"), std::nullopt);
    EXPECT_EQ(AutopilotTalents::ParseNumber("12 "), std::nullopt);
}

/// The game's talent screen, open, worked by the pilot's finger until it closes it.
class TalentScreenPilot : public ::testing::Test {
protected:
    // Tests check the tree for null themselves, because a fatal assertion cannot be used in a
    // constructor.
    TalentScreenPilot() {
        w.t().templates().Instantiate("UI/Interface/Canvas");
        root = w.t().templates().Instantiate("UI/Interface/SkillTree");
        tree = root ? root->GetComponent<SkillTree>() : nullptr;
    }
    void Open() {
        root->SetActive(true);
        w.Step();
    }
    /// Frames until the pilot is done; false if it was still at work after `frames`.
    bool WorkUntilClosed(int frames = 3000) {
        // The pilot works first and the frame is stepped after it, so its input is seen in the
        // step that follows. No step runs after the call that reports it is done. The frame limit
        // turns a pilot that never finishes into a failed test instead of a hang.
        for (int i = 0; i < frames; ++i) {
            if (!pilot.Work(w.t().engine(), *tree)) return true;
            w.Step();
        }
        return false;
    }
    // Prices stand in one text separated by dashes, one for each level to be bought. The loop
    // reads fromLevel + 1 entries and keeps the last: for "50-80-120" and fromLevel 2 that is 120,
    // the price of going from level 2 to 3.
    int PriceOf(int talent, int fromLevel) {
        const SkillData* row = w.talents->GetSkillData(talent);
        std::stringstream prices(row->consumeCoin);
        std::string one;
        for (int i = 0; i <= fromLevel && std::getline(prices, one, '-');) ++i;
        return std::stoi(one);
    }

    // Declared first, so it is destroyed last and outlives the pilot; root and tree are borrowed
    // pointers that the fixture does not free.
    test::TalentWorld w;
    Entity* root = nullptr;
    SkillTree* tree = nullptr;
    AutopilotTalents pilot;
};

TEST_F(TalentScreenPilot, BuysWhatItCanPayAtTheTablesPricesThenClosesTheScreen) {
    ASSERT_NE(tree, nullptr);
    PlayerDataUtility::Coin(700);
    Open();
    ASSERT_TRUE(WorkUntilClosed());
    EXPECT_FALSE(root->activeSelf()) << "closed by its close button";

    const auto& bought = pilot.bought();
    // Without this an empty list would skip the loop below and its checks.
    ASSERT_FALSE(bought.empty());
    // Each purchase: one level up from the one before, at the table's price, the coins it says.
    std::map<int, int> levels;
    // The purchases are replayed against a separate tally. A talent not yet in the map reads as
    // level 0, so a first purchase priced at 50 would have to report level 1 and 650 coins left.
    int coins = 700, spent = 0;
    for (const auto& b : bought) {
        SCOPED_TRACE("talent " + std::to_string(b.talent));
        EXPECT_EQ(b.level, levels[b.talent] + 1);
        // The price is looked up by the level before the purchase, so the tally may be raised only
        // after this check.
        EXPECT_EQ(b.price, PriceOf(b.talent, levels[b.talent]));
        coins -= b.price;
        spent += b.price;
        EXPECT_EQ(b.coins, coins);
        levels[b.talent] = b.level;
        // Only talents that were open to it: no padlock at the time.
        const SkillData* row = w.talents->GetSkillData(b.talent);
        // A negative index means the talent depends on no other. Otherwise the one it names must
        // already have a level at this point of the replay; checking after the loop would miss one
        // bought too early.
        if (row->unlockSkillIndex >= 0) {
            EXPECT_GT(levels[row->unlockSkillIndex], 0) << "bought while locked";
        }
    }
    EXPECT_EQ(PlayerDataUtility::Coin(), 700 - spent);
    // Goes over the whole table, so a talent that was raised without being listed as bought shows
    // up too.
    for (const SkillData& row : w.talents->skillDatas) EXPECT_EQ(w.talents->LevelOf(row.index), levels[row.index]) << row.index;
    // What was left could buy nothing the screen offered: every open talent costs more.
    for (const SkillData& row : w.talents->skillDatas) {
        const int level = w.talents->LevelOf(row.index);
        const bool open = row.unlockSkillIndex < 0 || w.talents->LevelOf(row.unlockSkillIndex) > 0;
        // The price must be strictly above the coins left: a talent costing exactly that much
        // should still have been bought.
        if (open && level < row.level) {
            EXPECT_GT(PriceOf(row.index, level), PlayerDataUtility::Coin()) << row.index;
        }
    }
    // Saved: a new start reads the same levels and coins.
    const int left = PlayerDataUtility::Coin();
    // The tally is a local of this test and survives the restart, so it can be held against what
    // was loaded.
    w.Restart();
    EXPECT_EQ(PlayerDataUtility::Coin(), left);
    for (const SkillData& row : w.talents->skillDatas) EXPECT_EQ(w.talents->LevelOf(row.index), levels[row.index]);
}

TEST_F(TalentScreenPilot, WithTooFewCoinsItBuysNothingAndCloses) {
    ASSERT_NE(tree, nullptr);
    PlayerDataUtility::Coin(30);
    Open();
    ASSERT_TRUE(WorkUntilClosed());
    EXPECT_TRUE(pilot.bought().empty());
    EXPECT_EQ(PlayerDataUtility::Coin(), 30);
    EXPECT_FALSE(root->activeSelf());
    for (const SkillData& row : w.talents->skillDatas) EXPECT_EQ(w.talents->LevelOf(row.index), 0);
}

// The close button is switched off before the screen opens, and the limit is 200 frames, so the
// pilot has to fall back on the key soon.
TEST_F(TalentScreenPilot, WithoutAWorkingCloseButtonItClosesWithEscape) {
    ASSERT_NE(tree, nullptr);
    auto* close = root->GetComponentInChildren<PanelCloseButton>(true);
    ASSERT_NE(close, nullptr);
    close->entity()->SetActive(false);
    PlayerDataUtility::Coin(30);
    Open();
    ASSERT_TRUE(WorkUntilClosed(200));
    EXPECT_FALSE(root->activeSelf());
    // One more frame lets the release of the key reach the input; a key left down would go on
    // acting as a pause press.
    w.Step();
    EXPECT_FALSE(w.t().engine().Service<Input>().GetButton("Pause")) << "the key let go";
}

// The same pilot serves both visits, with Away and a few frames between them. The first visit has
// too few coins to buy, so the single purchase expected must come from the second.
TEST_F(TalentScreenPilot, OpenedAgainWithMoreCoinsItBuysAgain) {
    ASSERT_NE(tree, nullptr);
    PlayerDataUtility::Coin(30);
    Open();
    ASSERT_TRUE(WorkUntilClosed());
    pilot.Away(w.t().engine());
    w.Step(5);
    PlayerDataUtility::Coin(60);
    Open();
    ASSERT_TRUE(WorkUntilClosed());
    ASSERT_EQ(pilot.bought().size(), 1u);
    EXPECT_EQ(pilot.bought()[0].talent, 0);
    EXPECT_EQ(PlayerDataUtility::Coin(), 60 - PriceOf(0, 0));
}

TEST_F(TalentScreenPilot, TalentsAtTheirMaximumAreLeftAndTheRestBought) {
    ASSERT_NE(tree, nullptr);
    // Health at its maximum: the first purchase is another talent.
    const SkillData* health = w.talents->GetSkillData(0);
    // Raised to the row's own maximum. With 60 coins the pilot takes talent 0 first, as the test
    // above shows, so here only its full level should turn the pilot to another.
    w.Level(0, health->level);
    w.talents->SaveSkillGameData();
    PlayerDataUtility::Coin(100);
    Open();
    ASSERT_TRUE(WorkUntilClosed());
    EXPECT_EQ(w.talents->LevelOf(0), health->level);
    ASSERT_FALSE(pilot.bought().empty());
    EXPECT_NE(pilot.bought().front().talent, 0);
}

}  // namespace
}  // namespace ff::app
