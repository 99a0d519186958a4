// The pages, the unlock banner and the reward reminder: the achievements page lists unlocked ones
// first (white) and locked ones after (grey); the awards page lists claimable awards first, and a
// claim there marks its line and lowers the count without rebuilding the page; the banner shows
// every unlock in turn, also while the game is paused; the reminder speaks once a scene.
#include <gtest/gtest.h>

#include "AchievementWorld.h"
#include "achievements/AchievementPageHost.h"
#include "achievements/MenuAchievementGrid.h"
#include "achievements/MenuArchievementItem.h"
#include "achievements/MenuAwardGrid.h"
#include "achievements/MenuItemAward.h"
#include "achievements/奖励检测.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace ff::test {
namespace {

// Returns the lines in the order of the grid's children. Inactive children are skipped, and so are
// those already marked for destruction, or lines of an earlier build could be counted with the new
// ones. A page without a grid gives an empty result, which the size checks of the callers catch.
std::vector<MenuArchievementItem*> AchievementLines(Entity& page) {
    std::vector<MenuArchievementItem*> out;
    auto* grid = page.GetComponentInChildren<MenuAchievementGrid>(true);
    Entity* g = grid ? grid->entity() : nullptr;
    for (int i = 0; g && i < g->ChildCount(); ++i)
        if (g->Child(i)->activeSelf() && !g->Child(i)->IsDestroying())
            if (auto* item = g->Child(i)->GetComponent<MenuArchievementItem>()) out.push_back(item);
    return out;
}

// The same walk for the awards page, again in child order, so a test can compare positions
// directly.
std::vector<MenuItemAward*> AwardLines(Entity& page) {
    std::vector<MenuItemAward*> out;
    auto* grid = page.GetComponentInChildren<MenuAwardGrid>(true);
    Entity* g = grid ? grid->entity() : nullptr;
    for (int i = 0; g && i < g->ChildCount(); ++i)
        if (g->Child(i)->activeSelf() && !g->Child(i)->IsDestroying())
            if (auto* item = g->Child(i)->GetComponent<MenuItemAward>()) out.push_back(item);
    return out;
}

TEST(AchievementPage, ListsUnlockedAchievementsFirstInWhiteAndLockedOnesAfterInGrey) {
    AchievementWorld w;
    // Unlocks the two in the reverse of their list order. The page must sort by the list and not
    // by the time of unlocking.
    w.tracker->解锁死亡();               // 第1次死亡, late in the list
    w.tracker->Unlock("第一层攻克(普通)");  // earlier in the list
    Entity* host = AchievementPageHost::Open(w.scene(), AchievementPageHost::kAchievementPage);
    ASSERT_NE(host, nullptr);
    w.Step();
    auto lines = AchievementLines(*host);
    const auto& all = w.list().All();
    ASSERT_EQ(lines.size(), all.size());
    EXPECT_EQ(lines[0]->achievement, "第一层攻克(普通)");
    EXPECT_EQ(lines[1]->achievement, "第1次死亡");
    EXPECT_EQ(lines[0]->titleText->text, "Floor 1 Cleared (Normal)");
    EXPECT_EQ(lines[0]->titleText->color, Color::White());
    EXPECT_EQ(lines[0]->icon->spriteName, w.list().Find("第一层攻克(普通)")->UnlockedImage);
    // The locked ones follow in list order, greyed.
    std::vector<std::string> rest;
    for (const Achievement& a : all)
        if (!a.UnlockedStatus) rest.push_back(a.AchievementID);
    // The two unlocked lines and the locked rest make up the whole page, so the index i + 2 below
    // cannot run past the end.
    ASSERT_EQ(rest.size() + 2, lines.size());
    for (size_t i = 0; i < rest.size(); ++i) {
        EXPECT_EQ(lines[i + 2]->achievement, rest[i]);
        // Checks that the title is not white instead of naming the grey, and then that the
        // description shares its colour.
        EXPECT_NE(lines[i + 2]->titleText->color, Color::White());
        EXPECT_EQ(lines[i + 2]->DescriptionText->color, lines[i + 2]->titleText->color);
        EXPECT_FALSE(lines[i + 2]->DescriptionText->text.empty());
    }
    // Opened again, the page is built afresh: no line twice.
    w.tracker->Unlock("First Blood");
    AchievementPageHost::Open(w.scene(), AchievementPageHost::kAchievementPage);
    w.Step();
    // The lines are read through the first host pointer again: opening the page a second time has
    // to reuse that host and rebuild what is in it.
    lines = AchievementLines(*host);
    ASSERT_EQ(lines.size(), all.size());
    // The newest unlock leads because it stands before the floor achievements in the list, not
    // because it came last.
    EXPECT_EQ(lines[0]->achievement, "First Blood");
}

// Claimable awards keep their order among themselves, then the claimed ones follow: indexes 0 and
// 2 come before index 1, giving first, third, second.
TEST(AwardPage, ListsClaimableAwardsFirstAndAClaimMarksItsLineWithoutReordering) {
    AchievementWorld w;
    w.awards->AddNewAward("first", true, 10);
    w.awards->AddNewAward("second", false, 20);
    w.awards->AddNewAward("third", true, 30);
    PlayerDataUtility::Coin(0);
    Entity* host = AchievementPageHost::Open(w.scene(), AchievementPageHost::kAwardPage);
    ASSERT_NE(host, nullptr);
    w.Step();
    auto* grid = host->GetComponentInChildren<MenuAwardGrid>(true);
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->countText->text, "Rewards to claim: 2");
    auto lines = AwardLines(*host);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]->descriptionText->text, "first");
    EXPECT_EQ(lines[1]->descriptionText->text, "third");
    EXPECT_EQ(lines[2]->descriptionText->text, "second");
    EXPECT_FALSE(lines[2]->getButton->activeSelf());
    EXPECT_TRUE(lines[2]->gotButton->activeSelf());
    EXPECT_TRUE(lines[0]->getButton->activeSelf());
    EXPECT_FALSE(lines[0]->gotButton->activeSelf());

    // Goes through the line's own button, so the box must receive the amount and the index from
    // that line.
    lines[0]->getButton->GetComponent<Button>()->onClick.Invoke();
    ASSERT_TRUE(w.box->IsOpen());
    EXPECT_EQ(w.box->coinText->text, "10");
    w.box->buttonGet->onClick.Invoke();
    EXPECT_EQ(PlayerDataUtility::Coin(), 10);
    // Uses the pointer fetched before the claim. The claim has to update the existing line in
    // place; destroying and rebuilding it would leave this pointer dangling.
    EXPECT_FALSE(lines[0]->CanGet());
    EXPECT_FALSE(lines[0]->getButton->activeSelf());
    EXPECT_TRUE(lines[0]->gotButton->activeSelf());
    // The count falls from 2 to 1 together with the line, with no frame run and no page opened in
    // between.
    EXPECT_EQ(grid->countText->text, "Rewards to claim: 1");
    EXPECT_EQ(AwardLines(*host)[0], lines[0]) << "the line moves only when the page opens again";
    AchievementPageHost::Open(w.scene(), AchievementPageHost::kAwardPage);
    w.Step();
    lines = AwardLines(*host);
    ASSERT_EQ(lines.size(), 3u);
    // Only "third" is still claimable, so it moves ahead of "first" once the page is built again.
    EXPECT_EQ(lines[0]->descriptionText->text, "third");
}

TEST(Banner, ShowsEveryUnlockInTurnOnRealTimeWhileTheGameIsPaused) {
    AchievementWorld w;
    ASSERT_NE(w.banner, nullptr);
    // At time scale 0 the scaled time stands still. A banner driven by it would show the first
    // title for good and the loop below would run out.
    w.engine().time().timeScale = 0.f;
    w.tracker->Unlock("First Blood");
    w.tracker->Unlock("满级天赋");
    w.tracker->Unlock("第1次死亡");
    // The first unlock is on display at once, without a frame in between; the other two wait
    // behind it.
    EXPECT_EQ(w.banner->ShownTitle(), "First Blood");
    EXPECT_EQ(w.banner->captionText->text, "Achievement unlocked!");
    EXPECT_EQ(w.banner->icon->spriteName, w.list().Find("First Blood")->UnlockedImage);
    EXPECT_EQ(w.banner->Waiting(), 2);
    std::vector<std::string> shown{w.banner->ShownTitle()};
    // The bound of 60 x 20 = 1200 frames is 20 seconds at 60 frames a second. It ends the test
    // with a failure where a banner that never finishes would hang it.
    for (int frame = 0; frame < 60 * 20 && w.banner->Busy(); ++frame) {
        w.Step();
        // Records a title only when it differs from the last one recorded, so each unlock appears
        // once however many frames it stays. A banner that is no longer busy is not asked for its
        // title.
        if (w.banner->Busy() && w.banner->ShownTitle() != shown.back()) shown.push_back(w.banner->ShownTitle());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"First Blood", "Fully Talented", "A Rough Start"}));
    EXPECT_FALSE(w.banner->Busy());
}

TEST(Banner, HoldsEachUnlockForItsShowTime) {
    AchievementWorld w;
    w.tracker->Unlock("First Blood");
    auto* rt = w.banner->GetComponent<RectTransform>();
    int held = 0;
    for (int frame = 0; frame < 60 * 10 && w.banner->Busy(); ++frame) {
        w.Step();
        // Counts only frames at exactly the resting position, which leaves out the frames spent
        // sliding in and out.
        if (rt->anchoredPosition.y == w.banner->showPosY) ++held;
    }
    // At 60 frames a second the tolerance of 0.05 s allows a difference of three frames.
    EXPECT_NEAR(held / 60.f, w.banner->showTime, 0.05f);
}

// Sets up the trigger area with a player and an enemy. The tests call the trigger handler
// themselves, so they choose who enters and when, without depending on movement or physics.
class RewardCheck : public ::testing::Test {
protected:
    RewardCheck() {
        Entity* area = w.scene().CreateEntity("奖励检测");
        area->AddComponent<BoxCollider2D>()->SetIsTrigger(true);
        check = area->AddComponent<奖励检测>();
        player = w.t().AddCharacter("Player", {10, 10}, CharacterTypes::Player);
        enemy = w.t().AddCharacter("Slime", {-10, -10}, CharacterTypes::AI);
        w.Step();
        // The hook is static and captures this fixture, so it must not outlive it; the destructor
        // clears it.
        奖励检测::OpenAwardsPage = [this] { ++opened; };
    }
    // Runs before the world is destroyed, so the static hook is already empty while the scene is
    // taken down.
    ~RewardCheck() override { 奖励检测::OpenAwardsPage = nullptr; }
    void Enter(Entity* body) { check->OnTriggerEnter2D(*body->GetComponent<Collider2D>()); }
    消息框多按钮* Prompt() { return 消息框多按钮::Instance.get(); }

    AchievementWorld w;
    奖励检测* check = nullptr;
    Entity* player = nullptr;
    Entity* enemy = nullptr;
    int opened = 0;
};

TEST_F(RewardCheck, RemindsThePlayerOnceAndConfirmOpensTheAwardsPage) {
    w.awards->AddNewAward("waiting", true, 10);
    // An enemy's visit must not use up the single reminder of the scene, so it comes first here
    // and the player still gets the prompt.
    Enter(enemy);
    EXPECT_FALSE(check->已检测()) << "only the player counts";
    Enter(player);
    EXPECT_TRUE(check->已检测());
    ASSERT_TRUE(Prompt()->IsOpen());
    EXPECT_EQ(Prompt()->Message(), "You have achievement rewards waiting. Claim them now?");
    EXPECT_EQ(Prompt()->ButtonTexts(), (std::vector<std::string>{"Claim", "Later"}));
    // The button numbers follow the order of the texts: 0 is "Claim" and 1 is "Later".
    ASSERT_TRUE(Prompt()->PressButton(0));
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(Prompt()->IsOpen());
    // The prompt must not leave the game paused once it is closed.
    EXPECT_EQ(w.engine().time().timeScale, 1.f);
    // A fresh claimable award removes the other reason for silence, so the closed prompt below can
    // only come from the check having been done.
    w.awards->AddNewAward("another", true, 10);
    Enter(player);
    EXPECT_FALSE(Prompt()->IsOpen()) << "once a scene";
}

// The check is spent by the player's first visit, not by the first prompt. An award that arrives
// afterwards gets no reminder in this scene.
TEST_F(RewardCheck, WithNothingToClaimSaysNothingButIsDone) {
    w.awards->AddNewAward("claimed", false, 10);
    Enter(player);
    EXPECT_TRUE(check->已检测());
    EXPECT_FALSE(Prompt()->IsOpen());
    w.awards->AddNewAward("new", true, 10);
    Enter(player);
    EXPECT_FALSE(Prompt()->IsOpen());
}

TEST_F(RewardCheck, LaterJustClosesThePrompt) {
    w.awards->AddNewAward("waiting", true, 10);
    Enter(player);
    ASSERT_TRUE(Prompt()->PressButton(1));
    EXPECT_EQ(opened, 0);
    EXPECT_FALSE(Prompt()->IsOpen());
    // Declining leaves the award as it was, still claimable from the awards page.
    EXPECT_EQ(w.awards->WaitToGet(), 1);
}

}  // namespace
}  // namespace ff::test
