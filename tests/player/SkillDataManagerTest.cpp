// The talent levels and their purchase: prices from the table's price text, the lock, the
// maximum, too few coins, two presses in one frame; levels and coins kept across a restart and
// across a process killed at any write of a purchase; bad talent files and bad price texts.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <map>

#include "TalentWorld.h"
#include "platform/core/Log.h"

namespace ff::test {
namespace {

using P = SkillDataManager::Purchase;
using Json = nlohmann::ordered_json;

// Positions count from 0 and pieces are separated by '-'. A price is given only when the piece at
// that position is a plain number that fits an int; otherwise the result is nullopt, which stays
// distinct from a real price of 0.
TEST(TalentPrice, IsTheNumberAtTheLevelsPlaceInThePriceText) {
    struct Case {
        const char* text;
        int position;
        std::optional<int> price;
    };
    // Spaces around a piece are ignored, so "50 - 80 " gives 80 at position 1. In "50--80"
    // position 1 is the empty piece between the dashes and has no price. A sign, a stray letter, a
    // number too large for int, and a position before the first or past the last piece give none
    // either.
    const Case cases[] = {
        {"50-80-120", 0, 50},   {"50-80-120", 2, 120},         {"50-80-120", 3, std::nullopt},
        {"50 - 80 ", 1, 80},    {"50--80", 1, std::nullopt},   {"50-8x0", 1, std::nullopt},
        {"", 0, std::nullopt},  {"+5", 0, std::nullopt},        {"99999999999", 0, std::nullopt},
        {"0", 0, 0},            {"50-80", -1, std::nullopt},   {"7", 0, 7},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SkillDataManager::ParsePrice(c.text, c.position), c.price) << '"' << c.text << "\" at " << c.position;
}

TEST(TalentLevels, AFreshInstallStartsAnEmptyListAndAddsRecordsAsTalentsAreRead) {
    // Must exist before the world, because the message about the new list is logged while the
    // world is being built.
    LogCapture log;
    TalentWorld w;
    EXPECT_TRUE(log.Contains("新建SkillSaveData"));
    EXPECT_TRUE(w.ReadSave()["skillSaveDatas"].empty());
    EXPECT_EQ(MyCharacterSkillData::HealthAll(), 50);
    // Starts at 1 because HealthAll has just read talent 0; together they touch all ten talents,
    // which is why ten records are expected below.
    for (int i = 1; i < MyCharacterSkillData::kTalentCount; ++i) EXPECT_EQ(MyCharacterSkillData::Value(i), 0) << i;
    // Every talent read left a record of level 0 in the file.
    const Json records = w.ReadSave()["skillSaveDatas"];
    ASSERT_EQ(records.size(), 10u);
    for (const Json& r : records) EXPECT_EQ(r["skillLevel"], 0);
}

TEST(TalentLevels, ATalentSumsEveryRowOfItsIndexTimesTheStoredLevel) {
    TalentWorld w;
    // The fields run index, name, description, the talent it builds on, effect per level, maximum
    // level, prices. Two rows share index 5 so that the summing shows.
    w.talents->skillDatas = {{0, "a", "b", -1, 10, 5, "1"}, {5, "c", "d", -1, 2, 9, "1"}, {5, "e", "f", -1, 3, 9, "1"}};
    w.Level(0, 3);
    w.Level(5, 4);
    // The base of 50 plus 10 * 3 gives 80. For index 5 the two rows add up to (2 + 3) * 4 = 20.
    EXPECT_EQ(MyCharacterSkillData::HealthAll(), 80);
    EXPECT_EQ(MyCharacterSkillData::火力(), 20);
    EXPECT_EQ(MyCharacterSkillData::护体(), 0) << "no row for index 7";
    MyCharacterSkillData::Set火力(1);
    EXPECT_EQ(MyCharacterSkillData::火力(), 1) << "a pinned value stands";
    // Dropping the pinned value brings back the one computed from table and level, so the stored
    // level was not touched by pinning.
    MyCharacterSkillData::ResetAll();
    EXPECT_EQ(MyCharacterSkillData::火力(), 20);
}

TEST(TalentLevels, WithoutAManagerEveryTalentReadsItsBase) {
    // Checks the precondition that no world from an earlier test still has its manager registered.
    ASSERT_EQ(SkillDataManager::Instance.get(), nullptr);
    EXPECT_EQ(MyCharacterSkillData::HealthAll(), 50);
    EXPECT_EQ(MyCharacterSkillData::速冷(), 0);
}

// The packaged table: talent 0 (health, 10 levels, 50-80-120-...), talent 1 builds on 0
// (100-200-...), talent 2 on 1 (3 levels), talent 3 stands alone.
struct PurchaseCase {
    const char* name;
    int coins;
    // Levels set before the press, as talent index to level; talents left out stay at 0.
    std::map<int, int> levels;
    int talent;
    // The result UpgradeLevel must return; the refusals differ so that a case can't pass for the
    // wrong reason.
    P outcome;
    int coinsAfter, levelAfter;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const PurchaseCase& c, std::ostream* os) { *os << c.name; }

class Purchases : public ::testing::TestWithParam<PurchaseCase> {};

TEST_P(Purchases, ChangeCoinsAndLevelTogetherOrNotAtAllAndLastBeyondARestart) {
    const PurchaseCase& c = GetParam();
    TalentWorld w;
    PlayerDataUtility::Coin(c.coins);
    for (auto [talent, level] : c.levels) w.Level(talent, level);
    // Saved before the press, so that after a refused purchase the restart still finds the levels
    // set up here.
    w.talents->SaveSkillGameData();
    // Puts the press in a frame of its own, since a frame accepts one purchase.
    w.Step();
    EXPECT_EQ(w.talents->UpgradeLevel(c.talent), c.outcome);
    EXPECT_EQ(PlayerDataUtility::Coin(), c.coinsAfter);
    EXPECT_EQ(w.talents->LevelOf(c.talent), c.levelAfter);
    // The checks after this read the state back from storage, so they catch a purchase that
    // changed memory but was not saved.
    w.Restart();
    EXPECT_EQ(PlayerDataUtility::Coin(), c.coinsAfter) << "after a restart";
    EXPECT_EQ(w.talents->LevelOf(c.talent), c.levelAfter) << "after a restart";
}

// The price is taken at the position of the current level: with talent 0 at level 1 the second
// price, 80, is due, and 100 coins become 20. At level 9 the tenth price applies, and 600 coins
// become 100. Refused rows repeat the starting coins and level, and the row with 49 coins sits one
// below the first price.
INSTANTIATE_TEST_SUITE_P(
    Rules, Purchases,
    ::testing::Values(PurchaseCase{"TheFirstLevelCostsTheFirstPrice", 50, {}, 0, P::Bought, 0, 1},
                      PurchaseCase{"ThePriceFollowsTheLevel", 100, {{0, 1}}, 0, P::Bought, 20, 2},
                      PurchaseCase{"TheLastLevel", 600, {{0, 9}}, 0, P::Bought, 100, 10},
                      PurchaseCase{"OneCoinShort", 49, {}, 0, P::NotEnoughCoins, 49, 0},
                      PurchaseCase{"LockedUntilItsRootHasALevel", 1000, {}, 1, P::Locked, 1000, 0},
                      PurchaseCase{"UnlockedByOneLevelOfItsRoot", 1000, {{0, 1}}, 1, P::Bought, 900, 1},
                      PurchaseCase{"AtItsMaximum", 5000, {{0, 1}, {1, 1}, {2, 3}}, 2, P::AtMaximum, 5000, 3},
                      PurchaseCase{"NoSuchTalent", 5000, {}, 42, P::NoSuchTalent, 5000, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Purchases, TwoPressesInOneFrameBuyOneLevel) {
    TalentWorld w;
    PlayerDataUtility::Coin(1000);
    w.Step();
    EXPECT_EQ(w.talents->UpgradeLevel(0), P::Bought);
    EXPECT_EQ(w.talents->UpgradeLevel(0), P::AlreadyThisFrame);
    EXPECT_EQ(w.talents->UpgradeLevel(3), P::AlreadyThisFrame) << "one purchase a frame, whatever the talent";
    EXPECT_EQ(PlayerDataUtility::Coin(), 950);
    EXPECT_EQ(w.talents->LevelOf(0), 1);
    // A new frame lifts the block. The second level costs 80, so 950 becomes 870.
    w.Step();
    EXPECT_EQ(w.talents->UpgradeLevel(0), P::Bought);
    EXPECT_EQ(PlayerDataUtility::Coin(), 870);
}

// A refused press must not use up the frame's one purchase. Talent 1 is locked while talent 0 has
// no level, yet talent 0 can still be bought at once, and 60 - 50 leaves 10.
TEST(Purchases, AFailedPressDoesNotBlockTheNextOneInTheSameFrame) {
    TalentWorld w;
    PlayerDataUtility::Coin(60);
    w.Step();
    EXPECT_EQ(w.talents->UpgradeLevel(1), P::Locked);
    EXPECT_EQ(w.talents->UpgradeLevel(0), P::Bought);
    EXPECT_EQ(PlayerDataUtility::Coin(), 10);
}

TEST(Purchases, APriceThatDoesNotParseIsLoggedByRowAndThatLevelIsNeverFree) {
    LogCapture log;
    // The second argument replaces the packaged table with this single row, whose middle price is
    // no number.
    TalentWorld w({}, Json::array({Json{{"index", 0}, {"skillName", "体魄"}, {"description", "体魄天赋描述"},
                                        {"unlockSkillIndex", -1}, {"effectNumber", 10}, {"level", 3},
                                        {"consumeCoin", "50-x-120"}}}));
    // The error comes when the table is loaded, before anyone tries to buy. The position counts
    // from 0, so position 1 of 3 is the middle price.
    EXPECT_TRUE(log.Contains("SkillData row index 0 (体魄): consumeCoin \"50-x-120\" has no usable price at position 1 of 3",
                             LogLevel::Error));
    PlayerDataUtility::Coin(1000);
    w.Step();
    EXPECT_EQ(w.talents->UpgradeLevel(0), P::Bought);
    w.Step();
    // One bad price does not spoil the row: the first level was sold for 50, and only now, at
    // level 1, is position 1 asked for. The refusal leaves coins and level as they were.
    EXPECT_EQ(w.talents->UpgradeLevel(0), P::NoPrice);
    EXPECT_EQ(PlayerDataUtility::Coin(), 950);
    EXPECT_EQ(w.talents->LevelOf(0), 1);
}

TEST(TalentFile, LevelsOutsideZeroToTheMaximumAreBroughtInRangeLoggedAndSaved) {
    TalentWorld probe;
    // Written over the save file while the world is running; the values count only once Restart
    // reads them. The four records are one above the maximum, one below zero, one in range and one
    // whose index is not in the table.
    probe.WriteSave(R"({"skillSaveDatas":[{"skillIndex":0,"skillLevel":99},{"skillIndex":3,"skillLevel":-2},)"
                    R"({"skillIndex":5,"skillLevel":4},{"skillIndex":77,"skillLevel":6}]})");
    LogCapture log;
    probe.Restart();
    const std::string file = probe.SavePath();
    EXPECT_TRUE(log.Contains(file + ": talent 0 has level 99, above its maximum 10; it counts as 10", LogLevel::Error));
    EXPECT_TRUE(log.Contains(file + ": talent 3 has level -2, below zero; it counts as 0", LogLevel::Error));
    EXPECT_EQ(probe.talents->LevelOf(0), 10);
    EXPECT_EQ(probe.talents->LevelOf(3), 0);
    EXPECT_EQ(probe.talents->LevelOf(5), 4);
    EXPECT_EQ(probe.talents->LevelOf(77), 6) << "a record of no talent is kept as it is";
    // Follows from the corrected level, not the stored 99: 50 + 10 * 10 = 150.
    EXPECT_EQ(MyCharacterSkillData::HealthAll(), 150);
    // The corrections are already in the file, with the records in their old order, so the first
    // two entries are talents 0 and 3.
    const Json saved = probe.ReadSave()["skillSaveDatas"];
    EXPECT_EQ(saved[0]["skillLevel"], 10);
    EXPECT_EQ(saved[1]["skillLevel"], 0);
    LogCapture again;
    probe.Restart();
    EXPECT_EQ(again.Count(LogLevel::Error), 0) << "told once: the file was put right";
}

struct DamageCase {
    const char* name;
    const char* text;
    // Whether an intact earlier save exists to fall back on; it decides between a restored level
    // and a fresh list.
    bool withGoodCopy;
    int level0;  // talent 0 after the start
};
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

class DamagedTalentFile : public ::testing::TestWithParam<DamageCase> {};

// Damage covers text that is not JSON as well as valid JSON of the wrong shape. Either way the
// whole file is given up, not just the bad record, and the start carries on with the last good
// copy or, lacking one, an empty list.
TEST_P(DamagedTalentFile, IsSetAsideAndTheLastGoodCopyOrAFreshListIsUsed) {
    const DamageCase& c = GetParam();
    TalentWorld w;
    if (c.withGoodCopy) {
        w.Level(0, 2);
        w.talents->SaveSkillGameData();  // the first save: no copy yet
        w.talents->SaveSkillGameData();  // now the level-2 list is the last good copy too
    }
    // Replaces the save file alone; the good copy made above has to stay untouched for the level-2
    // cases to hold.
    w.WriteSave(c.text);
    LogCapture log;
    w.Restart();
    EXPECT_TRUE(log.Contains(w.SavePath() + " is damaged", LogLevel::Error)) << "the file is named";
    // The message about a new list must appear exactly when there was no good copy, so a silent
    // reset despite a copy fails here.
    EXPECT_EQ(log.Contains("新建SkillSaveData"), !c.withGoodCopy);
    EXPECT_EQ(w.talents->LevelOf(0), c.level0);
    bool keptAside = false;
    // Compared by prefix, because the name goes on after "corrupt-" with a part the test does not
    // fix.
    for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(w.SavePath()).parent_path()))
        keptAside = keptAside || e.path().filename().string().starts_with("SkillSaveData.json.corrupt-");
    EXPECT_TRUE(keptAside) << "the damaged file is kept for a person to look at";
}

// The level "3" is a string and is refused, not converted. An open purchase without its coin
// amounts can't be settled, so it counts as damage too.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedTalentFile,
    ::testing::Values(DamageCase{"NotJson", "{\"skillSaveDatas\": [", false, 0},
                      DamageCase{"NotJsonWithAGoodCopy", "\x01\x02garbage", true, 2},
                      DamageCase{"ALevelThatIsNoNumber", R"({"skillSaveDatas":[{"skillIndex":0,"skillLevel":"3"}]})", true, 2},
                      DamageCase{"NoList", R"({"levels":[]})", false, 0},
                      DamageCase{"AnOpenPurchaseWithoutCoins", R"({"skillSaveDatas":[],"purchase":{"talent":0}})", false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The top level may also be the array itself, without the object and its "skillSaveDatas" key.
TEST(TalentFile, ABareListOfRecordsIsRead) {
    TalentWorld w;
    w.WriteSave(R"([{"skillIndex":0,"skillLevel":4}])");
    w.Restart();
    EXPECT_EQ(w.talents->LevelOf(0), 4);
}

// A purchase killed after any of its writes comes back whole at the next start: the levels are
// written first with the purchase open, so coins never go without the level they paid for.
class KilledPurchase : public ::testing::TestWithParam<int> {};

TEST_P(KilledPurchase, ComesBackAsTheNewStateNeverAMix) {
    // Declared outside the block so that the folder outlives all three worlds: the one that
    // prepares it, the killed one and the one that recovers.
    TempFolder data;
    {
        // The inner block ends this world before another one opens the same folder.
        TalentWorld before(data.str());
        PlayerDataUtility::Coin(500);
        before.Level(0, 1);
        before.talents->SaveSkillGameData();
    }
    const int step = GetParam();
    // The statement runs in a child process, so neither the hook set there nor the kill reaches
    // this one. If the hook is not called with the wanted step, exit(0) ends the child normally
    // and the expectation fails.
    EXPECT_EXIT(
        {
            TalentWorld w(data.str());
            SkillDataManager::purchaseStepDone = [step](int done) {
                // SIGKILL can't be caught, so no destructor or exit handler gets a chance to
                // finish the purchase.
                if (done == step) std::raise(SIGKILL);
            };
            w.Step();
            w.talents->UpgradeLevel(0);
            std::exit(0);
        },
        ::testing::KilledBySignal(SIGKILL), "");
    LogCapture log;
    // Building the world on the same folder is what completes the interrupted purchase.
    TalentWorld after(data.str());
    EXPECT_EQ(after.talents->LevelOf(0), 2);
    EXPECT_EQ(PlayerDataUtility::Coin(), 420) << "500 less the second level's 80";
    // Only a stop after the first write leaves the coins unpaid, so the message belongs to step 1
    // alone; in the later steps 420 is already stored.
    EXPECT_EQ(log.Contains("stopped before its coins were paid; paid now (500 to 420)"), step == 1);
    EXPECT_FALSE(after.ReadSave().contains("purchase")) << "the purchase is closed";
    after.Restart();
    // Had the purchase stayed open or been paid again, a further 80 would be gone here.
    EXPECT_EQ(PlayerDataUtility::Coin(), 420) << "paid once";
}

INSTANTIATE_TEST_SUITE_P(AfterWrite, KilledPurchase, ::testing::Values(1, 2, 3));

// An open purchase can be settled only if the coins still match one of its two amounts: 500 means
// not yet paid, 420 means paid. With 300 neither holds, so nothing is deducted, the level is kept,
// and the entry is closed with a warning.
TEST(KilledPurchase, AnOpenPurchaseWhoseCoinsChangedSinceLeavesThemAlone) {
    TalentWorld w;
    PlayerDataUtility::Coin(300);
    w.WriteSave(R"({"skillSaveDatas":[{"skillIndex":0,"skillLevel":2}],)"
                R"("purchase":{"talent":0,"coinsBefore":500,"coinsAfter":420}})");
    LogCapture log;
    w.Restart();
    EXPECT_EQ(PlayerDataUtility::Coin(), 300);
    EXPECT_EQ(w.talents->LevelOf(0), 2);
    EXPECT_TRUE(log.Contains("expected 500 or 420 coins, found 300; coins left as they are", LogLevel::Warning));
    EXPECT_FALSE(w.ReadSave().contains("purchase"));
}

}  // namespace
}  // namespace ff::test
