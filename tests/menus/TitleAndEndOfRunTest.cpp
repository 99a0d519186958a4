// The title screen and the end-of-run screen: what they block, what their buttons do, what the
// end of a run stores and shows; and the first-launch arrow.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "foundation/LanguageText.h"
#include "foundation/PlayerDataUtility.h"
#include "menus/MenuSettings.h"
#include "menus/MenusComponents.h"
#include "menus/MenuWorld.h"
#include "menus/箭头指示.h"
#include "platform/character/Character.h"
#include "platform/character/Health.h"
#include "platform/character/InputManager.h"
#include "platform/core/EventBus.h"
#include "platform/ui/Text.h"

namespace ff::test {

TEST(TitleScreen, EscapeDoesNotDismissItAndStartGivesThePlay) {
    MenuWorld w(true);
    主菜单* title = 主菜单::Instance.get();
    ASSERT_NE(title, nullptr);
    ASSERT_TRUE(title->IsOpen());
    // The title holds the key back and no menu opens. The same press opens the menu once Start has
    // closed the title, which shows that the key itself works.
    w.Press("Pause");
    EXPECT_TRUE(title->IsOpen());
    EXPECT_FALSE(w.menu().IsOpen()) << "the title is not dismissed by Escape";
    EXPECT_TRUE(title->PressStart());
    EXPECT_FALSE(title->IsOpen());
    EXPECT_FALSE(title->PressStart()) << "gone once started";
    w.Press("Pause");
    EXPECT_TRUE(w.menu().IsOpen()) << "in play Escape opens the menu";
}

TEST(TitleScreen, AnInputManagerOfTheSceneIsOffWhileTheTitleShows) {
    MenuWorld w(true);
    // The title of a scene whose input manager exists before it, as in the game scene.
    PanelStack::Clear();
    auto* im = w.scene().CreateEntity("Input")->AddComponent<InputManager>();
    Entity* title = w.templates().Instantiate("UI/Menu/Title", nullptr);
    ASSERT_NE(title, nullptr);
    EXPECT_FALSE(im->inputDetectionActive);
    ASSERT_TRUE(主菜单::Instance->PressStart());
    EXPECT_TRUE(im->inputDetectionActive);
}

TEST(TitleScreen, ARunStartedOverFromAgainSkipsItOnce) {
    MenuWorld w;
    // A static one-shot: the first title made after it stays closed and uses it up, so the second
    // opens. Instance goes over to the newest title each time.
    主菜单::skipNext = true;
    ASSERT_NE(w.templates().Instantiate("UI/Menu/Title", nullptr), nullptr);
    EXPECT_FALSE(主菜单::Instance->IsOpen());
    ASSERT_NE(w.templates().Instantiate("UI/Menu/Title", nullptr), nullptr);
    EXPECT_TRUE(主菜单::Instance->IsOpen()) << "once only";
}

TEST(TitleScreen, ItShowsTheLastRunsResult) {
    MenuWorld w(true);
    EXPECT_EQ(主菜单::Instance->LastRunText(), "");
    MenuSettings::SetLastRun(w.engine(), {3, 125.f, 17, 240, false});
    // The line follows a language chosen after the run was stored, and 125 seconds must read 2:05.
    w.SetLanguage("en");
    const std::string line = 主菜单::Instance->LastRunText();
    for (const char* part : {"floor 3", "2:05", "17", "240"}) EXPECT_NE(line.find(part), std::string::npos) << part << " in " << line;
}

TEST(ArrowHint, ShowsOnTheFirstLaunchOnly) {
    // A count of exactly 1 shows the arrow; 0 hides it just as 2 does. The count is set before the
    // component exists, and the step lets it decide.
    for (auto [launches, shown] : {std::pair{1, true}, std::pair{2, false}, std::pair{0, false}}) {
        MenuWorld w;
        PlayerDataUtility::游戏开启次数(launches);
        Entity* e = w.scene().CreateEntity("Arrow");
        auto* hint = e->AddComponent<箭头指示>();
        w.Step();
        EXPECT_EQ(e->activeSelf(), shown) << launches;
        if (shown) {
            hint->DeActiveEntity();
            EXPECT_FALSE(e->activeSelf());
        }
    }
}

namespace {

// Raises the death event by hand for a new entity, with no damage dealt. Without a character the
// event carries a null Character, as for a shot or a pot, and type is not used.
void Die(MenuWorld& w, const char* tag, bool character, CharacterTypes type = CharacterTypes::AI) {
    Entity* e = w.scene().CreateEntity(tag);
    e->SetTag(tag);
    Character* c = nullptr;
    if (character) {
        c = e->AddComponent<Character>();
        c->characterType = type;
    }
    w.engine().events().Raise(HealthDeathEvent{e->AddComponent<Health>(), c});
}

}  // namespace

TEST(EndOfRunScreen, ShowsTheRunPausedStoresItAndAgainSkipsTheTitle) {
    MenuWorld w;
    w.SetLanguage("en");
    PlayerDataUtility::总获得金币(100);
    w.Restart();
    // After the restart, which wires the game's hooks afresh.
    auto wired = EndOfRunScreen::unlockedThisRun;
    EndOfRunScreen::unlockedThisRun = [] { return std::vector<std::string>{"第一层攻克(简单)"}; };
    // The total stood at 100 when the world restarted, which is the mark the run is counted from,
    // so 160 now must be stored as 160 - 100 = 60 coins.
    PlayerDataUtility::总获得金币(160);  // 60 earned in this run
    // Six deaths are raised and three count as kills: the shot and the pot have no Character, and
    // the player is no enemy.
    for (int i = 0; i < 3; ++i) Die(w, "Enemy", true);
    Die(w, "Enemy", false);  // an enemy's shot has health too
    Die(w, "Untagged", false);  // a pot
    Die(w, "Player", true, CharacterTypes::Player);

    EndOfRunScreen* end = EndOfRunScreen::Instance.get();
    ASSERT_NE(end, nullptr);
    int nexts = 0;
    end->Show(RunEnd::Kind::Died, "You fell", [&] { ++nexts; });
    // Show has read the list by now. The hook is static, so it goes back before the next ASSERT
    // can leave the test early.
    EndOfRunScreen::unlockedThisRun = wired;
    ASSERT_TRUE(end->IsOpen());
    EXPECT_EQ(w.time().timeScale, 0.f);
    EXPECT_EQ(end->kills(), 3) << "enemy characters only";
    ASSERT_EQ(end->shownAchievements().size(), 1u);
    EXPECT_EQ(end->shownAchievements()[0], "Floor 1 Cleared (Easy)");

    MenuSettings::RunResult stored;
    // The run is stored when the screen opens, before a button is pressed.
    ASSERT_TRUE(MenuSettings::LastRun(w.engine(), stored));
    EXPECT_EQ(stored.kills, 3);
    EXPECT_EQ(stored.coins, 60);
    EXPECT_FALSE(stored.cleared);

    w.Press("Pause");
    EXPECT_TRUE(end->IsOpen()) << "Escape does not skip the end of the run";
    EXPECT_FALSE(w.menu().IsOpen());

    // Again closes the screen, sets time running and marks the next title to be skipped, but
    // leaves the callback for a later step. A second press returns false, so one screen starts one
    // run.
    ASSERT_TRUE(end->PressAgain());
    EXPECT_FALSE(end->IsOpen());
    EXPECT_EQ(w.time().timeScale, 1.f);
    EXPECT_TRUE(主菜单::skipNext);
    EXPECT_EQ(nexts, 0) << "the next run starts once the click is over";
    w.Step(2);
    EXPECT_EQ(nexts, 1);
    EXPECT_FALSE(end->PressAgain());
    // No title was made to use the flag up, and being static it would reach the next test.
    主菜单::skipNext = false;
}

TEST(EndOfRunScreen, ToTitleShowsTheTitleNextAndAClearedRunIsStoredAsSuch) {
    MenuWorld w;
    int nexts = 0;
    EndOfRunScreen* end = EndOfRunScreen::Instance.get();
    end->Show(RunEnd::Kind::Cleared, "Done", [&] { ++nexts; });
    ASSERT_TRUE(end->PressToTitle());
    w.Step(2);
    EXPECT_EQ(nexts, 1);
    // Both buttons run the callback; this flag is what tells them apart.
    EXPECT_FALSE(主菜单::skipNext);
    MenuSettings::RunResult stored;
    ASSERT_TRUE(MenuSettings::LastRun(w.engine(), stored));
    EXPECT_TRUE(stored.cleared);
}

TEST(EndOfRunScreen, TheRunEndSeamReachesItOnceWired) {
    MenuWorld w;
    // Emptied by hand to show the seam before wiring, where Show returns false. WireMenusHooks
    // also fills it again for the tests that come after.
    RunEnd::show = nullptr;
    EXPECT_FALSE(RunEnd::Show(w.scene(), RunEnd::Kind::Died, "x", [] {}));
    WireMenusHooks();
    EXPECT_TRUE(RunEnd::Show(w.scene(), RunEnd::Kind::Died, "x", [] {}));
    EXPECT_TRUE(EndOfRunScreen::Instance->IsOpen());
}

}  // namespace ff::test

namespace ff::test {

TEST(MenuTexts, EveryKeyOfTheScreensHasATextInEachLanguage) {
    MenuWorld w(true);
    // Hidden widgets have not translated yet: their texts are still the keys.
    std::vector<std::string> keys;
    // Collected before any SetLanguage, which would replace the keys by their translations.
    // Passing true takes in inactive children, so the widgets of a closed panel are found too.
    for (Entity* root : {MyMenu::Instance->panel.get(), EndOfRunScreen::Instance->panel.get()})
        for (LanguageText* t : root->GetComponentsInChildren<LanguageText>(true))
            if (auto* text = t->entity()->GetComponent<Text>()) keys.push_back(text->text);
    for (const char* key : {"到达第xxx层", "本局时间", "击杀xxx", "金币xxx", "本局解锁成就", "无", "上次冒险",
                            "设置重生消息", "设置重生确定", "设置重生取消", "操作说明内容"})
        keys.push_back(key);
    // Eleven keys are listed by hand, so at least ten more must come from the two panels; a search
    // that found no widgets would otherwise go unnoticed.
    ASSERT_GT(keys.size(), 20u);
    auto* languages = LanguageDataManager::Instance.get();
    for (const char* tag : {"zh-CN", "zh-TW", "en"}) {
        w.SetLanguage(tag);
        for (const std::string& key : keys) EXPECT_FALSE(languages->GetContent(key).empty()) << key << " in " << tag;
    }
}

}  // namespace ff::test
