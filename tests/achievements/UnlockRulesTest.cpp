// The unlock rules: a table of game events and the achievements they unlock (in order), each
// leaving one claimable award worth the achievement's coins with its announcement text; an
// achievement unlocked once is never unlocked (nor paid) again, also in a later run.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "AchievementWorld.h"
#include "combat/MyEnemyDeathBullet.h"
#include "combat/MyHealth.h"
#include "platform/character/Character.h"
#include "platform/character/Health.h"
#include "player/SkillTree.h"

namespace ff::test {
namespace {

// A row of the table: play produces the events, and unlocked lists the expected ids in the order
// they must be unlocked. The name becomes part of the test's name.
struct Events {
    const char* name;
    std::function<void(AchievementWorld&)> play;
    std::vector<std::string> unlocked;
};

// Sets the difficulty and all four hit counters before reporting the clear, so nothing left from
// earlier events decides whether the clear counts as one without a hit.
void Clear(AchievementWorld& w, int level, 游戏难度 difficulty, std::array<int, 4> hits = {0, 0, 0, 0}) {
    PlayerDataUtility::当前游戏难度 = difficulty;
    w.tracker->第一层受击次数 = hits[0];
    w.tracker->第二层受击次数 = hits[1];
    w.tracker->第三层受击次数 = hits[2];
    w.tracker->第四层受击次数 = hits[3];
    w.tracker->解锁通关(level);
}

// Raises the death event for a bare character with no health component. The rules have to decide
// by the character's type alone, since nothing else is there to tell a player from an enemy.
void PlayerDies(AchievementWorld& w, CharacterTypes type) {
    Entity* body = w.scene().CreateEntity("Body");
    auto* c = body->AddComponent<Character>();
    c->characterType = type;
    w.engine().events().Raise(HealthDeathEvent{nullptr, c});
}

// For floors 1 to 3 only hits on the floor just cleared spoil the extra achievement: three hits on
// floor one do not matter on floor two. Level 4 stands for the whole game, where a single hit on
// floor two or floor four is enough to lose it. Counters are set one short of the step where the
// call itself adds one.
const Events kTable[] = {
    {"FloorOneEasyWithoutAHit", [](AchievementWorld& w) { Clear(w, 1, 游戏难度::简单); },
     {"第一层攻克(简单)", "第一层无伤攻克(简单)"}},
    {"FloorOneNormalWithAHit", [](AchievementWorld& w) { Clear(w, 1, 游戏难度::普通, {1, 0, 0, 0}); },
     {"第一层攻克(普通)"}},
    {"FloorTwoHellWithoutAHitThere", [](AchievementWorld& w) { Clear(w, 2, 游戏难度::困难, {3, 0, 0, 0}); },
     {"第二层攻克(地狱)", "第二层无伤攻克(地狱)"}},
    {"FloorThreeEasyHitThere", [](AchievementWorld& w) { Clear(w, 3, 游戏难度::简单, {0, 0, 2, 0}); },
     {"第三层攻克(简单)"}},
    {"GameClearNormalWithoutAHit", [](AchievementWorld& w) { Clear(w, 4, 游戏难度::普通); },
     {"通关(普通)", "无伤通关(普通)"}},
    {"GameClearNormalHitOnFloorFour", [](AchievementWorld& w) { Clear(w, 4, 游戏难度::普通, {0, 0, 0, 1}); },
     {"通关(普通)"}},
    {"GameClearHellHitOnFloorTwo", [](AchievementWorld& w) { Clear(w, 4, 游戏难度::困难, {0, 1, 0, 0}); },
     {"通关(地狱)"}},
    {"AFifthFloorUnlocksNothing", [](AchievementWorld& w) { Clear(w, 5, 游戏难度::简单); }, {}},
    {"FirstDeath", [](AchievementWorld& w) { w.tracker->解锁死亡(); }, {"第1次死亡"}},
    {"FifthDeath",
     [](AchievementWorld& w) {
         // The call counts the death itself, so 4 becomes 5 and matches a step.
         PlayerDataUtility::死亡次数(4);
         w.tracker->解锁死亡();
     },
     {"第5次死亡"}},
    {"ThirdDeathHasNoAchievement",
     [](AchievementWorld& w) {
         // 2 becomes 3, for which the list has no achievement; this must pass quietly.
         PlayerDataUtility::死亡次数(2);
         w.tracker->解锁死亡();
     },
     {}},
    {"TenthKill",
     [](AchievementWorld& w) {
         PlayerDataUtility::杀怪数量(9);
         w.tracker->解锁杀怪数量();
     },
     {"击杀10只怪物"}},
    {"HundredthKill",
     [](AchievementWorld& w) {
         PlayerDataUtility::杀怪数量(99);
         w.tracker->解锁杀怪数量();
     },
     {"击杀100只怪物"}},
    {"EleventhKillHasNoAchievement",
     [](AchievementWorld& w) {
         // 10 becomes 11. Kills unlock on the exact count, not on having passed it, so the
         // achievement for 10 is not made up for here.
         PlayerDataUtility::杀怪数量(10);
         w.tracker->解锁杀怪数量();
     },
     {}},
    {"ExactlyTenThousandCoins", [](AchievementWorld&) { PlayerDataUtility::总获得金币(10000); }, {}},
    {"TenThousandAndOneCoins", [](AchievementWorld&) { PlayerDataUtility::总获得金币(10001); }, {"累计获得1万金币"}},
    {"FromNothingToSixtyThousandCoins", [](AchievementWorld&) { PlayerDataUtility::总获得金币(60000); },
     {"累计获得1万金币", "累计获得3万金币", "累计获得5万金币"}},
    {"PastAHundredThousandCoins", [](AchievementWorld&) { PlayerDataUtility::总获得金币(100001); },
     {"累计获得1万金币", "累计获得3万金币", "累计获得5万金币", "累计获得10万金币"}},
    {"ExactlyAnHourOfPlay",
     [](AchievementWorld& w) {
         // Takes up the frames the world ran while it was set up. Left open, they would be added
         // by the next settlement and push the total past 3600, and the hour must be exceeded to
         // unlock.
         w.tracker->结算游戏时间();
         PlayerDataUtility::游戏总时间(3600.f);
         w.tracker->结算游戏时间();  // no time went by: the total stays at exactly an hour
     },
     {}},
    {"JustOverAnHourOfPlay",
     [](AchievementWorld& w) {
         // One second short of the hour plus 90 frames, or 1.5 seconds, gives just over 3600.
         PlayerDataUtility::游戏总时间(3599.f);
         w.Step(90);
         w.tracker->结算游戏时间();
     },
     {"累计游戏1小时"}},
    {"OverTenHoursAtOnce",
     [](AchievementWorld& w) {
         // Already past all five steps, so one settlement must unlock them all, from the shortest
         // to the longest.
         PlayerDataUtility::游戏总时间(36001.f);
         w.tracker->结算游戏时间();
     },
     {"累计游戏1小时", "累计游戏2小时", "累计游戏3小时", "累计游戏5小时", "累计游戏10小时"}},
    {"ThePlayerDies", [](AchievementWorld& w) { PlayerDies(w, CharacterTypes::Player); }, {"DeathIsOnlyTheBeginning"}},
    {"AnEnemyDiesIsNoPlayerDeath", [](AchievementWorld& w) { PlayerDies(w, CharacterTypes::AI); }, {}},
    {"TheBossOfFloorOneFallsThroughItsHook",
     [](AchievementWorld&) {
         // The difficulty is set by hand because this row goes through the static hook instead of
         // Clear. It fails if the hook is not wired to the tracker, while the other clears would
         // still pass.
         PlayerDataUtility::当前游戏难度 = 游戏难度::普通;
         MyEnemyDeathBullet::解锁通关(1);
     },
     {"第一层攻克(普通)", "第一层无伤攻克(普通)"}},
};

class UnlockRules : public ::testing::TestWithParam<Events> {};

// Plays a row in a new world, compares unlocks and awards one by one, then plays the same row
// again after a restart on the same saves.
TEST_P(UnlockRules, UnlockExactlyTheseAndLeaveOneAwardEach) {
    const Events& row = GetParam();
    AchievementWorld w;
    row.play(w);
    // Compares the whole sequence, so a missing id, an extra one or a wrong order all fail.
    EXPECT_EQ(w.tracker->UnlockedThisRun(), row.unlocked);
    // Refers into the list of the present manager and is not valid after the restart; the last
    // check reads the list anew for that reason.
    const auto& awards = w.awards->myAwardList.myAwards;
    ASSERT_EQ(awards.size(), row.unlocked.size());
    auto* texts = LanguageDataManager::Instance.get();
    for (size_t i = 0; i < awards.size(); ++i) {
        EXPECT_TRUE(w.Unlocked(row.unlocked[i])) << row.unlocked[i];
        EXPECT_EQ(awards[i].index, int(i));
        EXPECT_TRUE(awards[i].canGet);
        EXPECT_EQ(awards[i].award, w.PointsOf(row.unlocked[i]));
        // PointsOf gives -1 for an unknown id, so this also rules out that both sides agree on a
        // missing achievement.
        EXPECT_GT(awards[i].award, 0);
        EXPECT_EQ(awards[i].description, texts->GetContentAchieve(row.unlocked[i]));
        // A match at position 0 means the text starts with this prefix, the English announcement,
        // as the world runs in English by default.
        EXPECT_EQ(awards[i].description.rfind("Achieved <", 0), 0u) << awards[i].description;
    }
    // The same events in a later run: nothing is unlocked or paid twice (lifetime counters have
    // grown meanwhile, so a later step may be reached).
    w.Restart();
    row.play(w);
    for (const std::string& id : w.tracker->UnlockedThisRun())
        EXPECT_EQ(std::find(row.unlocked.begin(), row.unlocked.end(), id), row.unlocked.end()) << id << " again";
    // Awards from both runs add up: those of the first are still in the file, and the second may
    // add one only for an id it newly unlocked.
    EXPECT_EQ(w.awards->myAwardList.myAwards.size(), row.unlocked.size() + w.tracker->UnlockedThisRun().size());
}

INSTANTIATE_TEST_SUITE_P(Events, UnlockRules, ::testing::ValuesIn(kTable),
                         [](const ::testing::TestParamInfo<Events>& info) { return std::string(info.param.name); });

// Counting and unlocking are separate: 2 + 1 = 3 deaths and 41 + 2 = 43 kills are stored although
// none of these counts has an achievement.
TEST(UnlockRule, CountersGrowWhetherOrNotTheListHoldsTheirCount) {
    AchievementWorld w;
    PlayerDataUtility::死亡次数(2);
    PlayerDataUtility::杀怪数量(41);
    w.tracker->解锁死亡();
    w.tracker->解锁杀怪数量();
    w.tracker->解锁杀怪数量();
    EXPECT_EQ(PlayerDataUtility::死亡次数(), 3);
    EXPECT_EQ(PlayerDataUtility::杀怪数量(), 43);
    // The tracker's display copy is already up to date, with no frame run after the last kill.
    EXPECT_EQ(w.tracker->杀死怪物数量, 43);
}

TEST(UnlockRule, FirstBloodAndFullTalentsAreUnlockedOnceAndLeaveTheAwardToTheirCaller) {
    AchievementWorld w;
    // Returns the achievement's points when this very call unlocked it and nothing otherwise. The
    // caller can thus pay exactly when there is a value.
    std::optional<int> first = MyHealth::UnlockFirstBlood();
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(*first, w.PointsOf("First Blood"));
    EXPECT_FALSE(MyHealth::UnlockFirstBlood().has_value()) << "the second kill";
    std::optional<int> talents = SkillTree::解锁成就("满级天赋");
    ASSERT_TRUE(talents.has_value());
    EXPECT_EQ(*talents, w.PointsOf("满级天赋"));
    EXPECT_FALSE(SkillTree::解锁成就("满级天赋").has_value());
    // An id that is not in the list gives the same empty answer as one already unlocked.
    EXPECT_FALSE(SkillTree::解锁成就("no such achievement").has_value());
    EXPECT_TRUE(w.awards->myAwardList.myAwards.empty()) << "their callers add the awards, with their own texts";
    // Although no award is added, both unlocks are recorded for this run like those made by the
    // tracker.
    EXPECT_EQ(w.tracker->UnlockedThisRun(), (std::vector<std::string>{"First Blood", "满级天赋"}));
}

TEST(UnlockRule, AKillOfAnEnemyUnlocksFirstBloodWithItsOwnAwardText) {
    AchievementWorld w;
    Entity* slime = w.t().AddCharacter("Slime", {3, 0}, CharacterTypes::AI, 1);
    w.Step();
    // Goes through the real damage path instead of calling the unlock directly, so the death has
    // to count the kill, unlock the achievement and add the award by itself.
    slime->GetComponent<MyHealth>()->Damage(5, nullptr, 0, 0);
    ASSERT_TRUE(w.Unlocked("First Blood"));
    ASSERT_EQ(w.awards->myAwardList.myAwards.size(), 1u);
    EXPECT_EQ(w.awards->myAwardList.myAwards[0].description, "Achieved <First Blood>");
    EXPECT_EQ(PlayerDataUtility::杀怪数量(), 1);
}

// Paying raises the lifetime total from 9990 to 10010, past the 10000 step, so the claim itself
// unlocks an achievement. The award list can therefore grow while a claim is still running, and
// the new award must get index 1 without disturbing award 0.
TEST(UnlockRule, ACoinAwardClaimedCanUnlockTheCoinAchievementsWhichAddFurtherAwards) {
    AchievementWorld w;
    PlayerDataUtility::总获得金币(9990);
    w.awards->AddNewAward("a big one", true, 20);
    ASSERT_TRUE(w.awards->Claim(0, 20));
    EXPECT_TRUE(w.Unlocked("累计获得1万金币"));
    ASSERT_EQ(w.awards->myAwardList.myAwards.size(), 2u);
    EXPECT_EQ(w.awards->myAwardList.myAwards[1].index, 1);
    EXPECT_TRUE(w.awards->myAwardList.myAwards[1].canGet);
    EXPECT_FALSE(w.awards->myAwardList.myAwards[0].canGet);
}

// Builds the ids the way the rules name them and checks them against the list. A renamed or
// dropped entry would otherwise just never unlock.
TEST(UnlockRule, EveryAchievementTheRulesNameIsInTheList) {
    AchievementWorld w;
    std::vector<std::string> ids = {"First Blood", "DeathIsOnlyTheBeginning", "满级天赋"};
    // Four levels, three difficulties, each with and without a hit: 24 ids.
    for (int level = 1; level <= 4; ++level)
        for (int d = 0; d < 3; ++d)
            for (bool noHit : {false, true}) ids.push_back(AchievementManager::FloorClearId(level, d, noHit));
    for (int n : {1, 5, 10, 50, 100}) ids.push_back("第" + std::to_string(n) + "次死亡");
    for (int n : {10, 100, 500, 1000, 5000}) ids.push_back("击杀" + std::to_string(n) + "只怪物");
    for (int h : {1, 2, 3, 5, 10}) ids.push_back("累计游戏" + std::to_string(h) + "小时");
    for (const char* c : {"1万", "3万", "5万", "10万"}) ids.push_back(std::string("累计获得") + c + "金币");
    auto* texts = LanguageDataManager::Instance.get();
    for (const std::string& id : ids) {
        const Achievement* a = w.list().Find(id);
        // Has to be an ASSERT, because the next lines read through the pointer.
        ASSERT_NE(a, nullptr) << id;
        // Title and Description hold keys for the language data, not the text itself; a missing
        // translation would show up as an empty string.
        EXPECT_FALSE(texts->GetContent(a->Title).empty()) << id << " has a title text";
        EXPECT_FALSE(texts->GetContent(a->Description).empty()) << id << " has a description text";
    }
    // The other direction: 3 + 24 + 5 + 5 + 5 + 4 = 46 ids. An achievement added to the list
    // without a rule fails here, and so does one whose id is not added to this test.
    EXPECT_EQ(w.list().All().size(), ids.size()) << "and nothing else";
}

}  // namespace
}  // namespace ff::test
