// The pause menu: Escape routing through the open panels, the time scale while it is open, its
// tab rule and the restart and to-title buttons.
#include <gtest/gtest.h>

#include "interface/HintMessageBox.h"
#include "interface/消息框多按钮.h"
#include "menus/MenuWorld.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace ff::test {

namespace {

// A page counts as shown when its slot is filled and its own active flag is set. The flag ignores
// the parents, so this says nothing about whether the menu itself is open.
bool PageShown(MyMenu& menu, int page) { return menu.UIParts[size_t(page)] && menu.UIParts[size_t(page)]->activeSelf(); }

}  // namespace

TEST(PauseMenu, EscapeOpensItPausedAndEscapeAgainResumesAtExactlyOne) {
    // The three starting values stand for normal play, time already stopped and slow motion. None
    // of them may come back when the menu closes.
    for (float before : {1.f, 0.f, 0.4f}) {
        MenuWorld w;
        w.time().timeScale = before;
        w.Press("Pause");
        ASSERT_TRUE(w.menu().IsOpen()) << before;
        EXPECT_EQ(w.time().timeScale, 0.f);
        EXPECT_EQ(w.menu().nowIndex(), MyMenu::kSettings);
        w.Press("Pause");
        EXPECT_FALSE(w.menu().IsOpen());
        EXPECT_EQ(w.time().timeScale, 1.f) << "closing resumes at 1 whatever it was (" << before << ")";
    }
}

TEST(PauseMenu, EscapeClosesTheTopmostPanelBeforeTheMenuOpens) {
    MenuWorld w;
    auto* hint = HintMessageBox::Instance.get();
    ASSERT_NE(hint, nullptr);
    hint->Show("hint", "ok");
    ASSERT_TRUE(hint->IsOpen());
    w.Press("Pause");
    EXPECT_FALSE(hint->IsOpen()) << "Escape acknowledges the hint";
    EXPECT_FALSE(w.menu().IsOpen()) << "the same press does not open the menu";
    EXPECT_EQ(w.time().timeScale, 1.f);
    w.Press("Pause");
    EXPECT_TRUE(w.menu().IsOpen());
}

TEST(PauseMenu, APromptWaitingForAnAnswerKeepsEscapeFromOpeningTheMenu) {
    MenuWorld w;
    auto* box = 消息框多按钮::Instance.get();
    ASSERT_NE(box, nullptr);
    int answered = 0;
    box->显示消息("choose", {"a", "b"}, {[&] { ++answered; }, [&] { ++answered; }}, true);
    // One press must neither answer the prompt nor reach past it to the menu, so the box stays
    // open and the counter stays at 0.
    w.Press("Pause");
    EXPECT_TRUE(box->IsOpen());
    EXPECT_FALSE(w.menu().IsOpen());
    EXPECT_EQ(answered, 0);
    EXPECT_EQ(w.time().timeScale, 0.f);
}

TEST(PauseMenu, APromptOverTheMenuClosesWithoutUnpausingIt) {
    MenuWorld w;
    w.menu().Open();
    auto* box = 消息框多按钮::Instance.get();
    box->显示消息("sure?", {"yes", "no"}, {[] {}, [] {}}, true);
    // Index 1 is the second button, "no"; its callback does nothing, so any change seen below
    // comes from the closing of the box.
    ASSERT_TRUE(box->PressButton(1));
    EXPECT_FALSE(box->IsOpen());
    EXPECT_TRUE(w.menu().IsOpen());
    EXPECT_EQ(w.time().timeScale, 0.f) << "the menu is still open";
    // The menu is the one that resumes time when it closes, after the box on top has left the
    // scale at 0.
    w.Press("Pause");
    EXPECT_FALSE(w.menu().IsOpen());
    EXPECT_EQ(w.time().timeScale, 1.f);
}

TEST(PauseMenu, TabsShowTheirPageAloneAndReopeningStartsOnPageZero) {
    MenuWorld w;
    MyMenu& m = w.menu();
    m.Open();
    m.OnClickButtonIndex(MyMenu::kEquipment);
    EXPECT_TRUE(PageShown(m, MyMenu::kEquipment));
    EXPECT_FALSE(PageShown(m, MyMenu::kSettings));
    // The tab's state is read from its image's tint: white for the selected tab, some other colour
    // for the rest.
    auto look = [&](int i) { return m.buttons[size_t(i)]->GetComponent<Image>()->color; };
    EXPECT_EQ(look(MyMenu::kEquipment), Color::White());
    EXPECT_NE(look(MyMenu::kSettings), Color::White());

    // The tab already shown does nothing, even when its page was hidden meanwhile.
    m.UIParts[MyMenu::kEquipment]->SetActive(false);
    m.OnClickButtonIndex(MyMenu::kEquipment);
    EXPECT_FALSE(PageShown(m, MyMenu::kEquipment));

    // The menu is closed with the equipment tab selected and its page hidden, so reopening has to
    // reset both the index and the visible page.
    m.Close();
    m.Open();
    EXPECT_EQ(m.nowIndex(), MyMenu::kSettings);
    EXPECT_TRUE(PageShown(m, MyMenu::kSettings));
}

TEST(PauseMenu, HostedPagesWithoutTheirTemplateHaveNoTab) {
    MenuWorld w;
    MyMenu& m = w.menu();
    m.Open();
    // The expected value is asked from HasTemplate instead of being fixed, so the rule is tested
    // whether or not the templates are present.
    for (auto [page, path] : {std::pair{int(MyMenu::kAwards), MyMenu::kAwardPage},
                              std::pair{int(MyMenu::kAchievements), MyMenu::kAchievementPage}})
        EXPECT_EQ(m.TabShown(page), MyMenu::HasTemplate(w.engine(), path)) << path;
    EXPECT_TRUE(m.TabShown(MyMenu::kSettings));
    EXPECT_TRUE(m.TabShown(MyMenu::kEquipment));
}

TEST(PauseMenu, RestartUsesTheHookWhenOneIsSet) {
    MenuWorld w;
    int restarts = 0;
    MyMenu::Restart = [&] { ++restarts; };
    w.menu().Open();
    w.menu().OnRestart();
    // The hook is static and its lambda refers to the local counter, so it must be cleared before
    // the test ends.
    MyMenu::Restart = nullptr;
    EXPECT_EQ(restarts, 1);
    EXPECT_FALSE(消息框多按钮::Instance->IsOpen());
}

TEST(PauseMenu, RestartWithoutAHookAsksAndThenStartsOverWithoutTheTitle) {
    MenuWorld w;
    // The hook is shared by all the tests, so the wired one is saved here and put back at the end.
    auto wired = MyMenu::Restart;
    MyMenu::Restart = nullptr;
    w.menu().Open();
    w.menu().OnRestart();
    auto* box = 消息框多按钮::Instance.get();
    ASSERT_TRUE(box->IsOpen());
    ASSERT_EQ(box->ButtonTexts().size(), 2u);
    // Button 1 cancels and button 0 confirms. Cancelling comes first to show that it leaves the
    // menu open and the flag untouched, so the same box can be asked again.
    ASSERT_TRUE(box->PressButton(1));  // keep playing
    EXPECT_TRUE(w.menu().IsOpen());
    EXPECT_FALSE(主菜单::skipNext);

    w.menu().OnRestart();
    ASSERT_TRUE(box->PressButton(0));
    EXPECT_FALSE(w.menu().IsOpen());
    EXPECT_EQ(w.time().timeScale, 1.f) << "the start scene's loading needs game time";
    EXPECT_TRUE(主菜单::skipNext);
    // The flag is static too; left true it would carry over into the next test that expects the
    // title.
    主菜单::skipNext = false;
    MyMenu::Restart = wired;
}

}  // namespace ff::test

namespace ff::test {

// The game wires the menu's restart to the restart prompt, which also settles the play time.
TEST(PauseMenu, RestartAsksThroughTheRestartPromptAndCancelKeepsTheMenu) {
    MenuWorld w;
    // The hook is checked before it is used: without one, OnRestart would show the menu's own
    // question, which also has two buttons, and the rest would pass without testing the wired
    // prompt.
    ASSERT_TRUE(MyMenu::Restart) << "the game wires the restart";
    w.menu().Open();
    w.menu().OnRestart();
    auto* box = 消息框多按钮::Instance.get();
    ASSERT_TRUE(box && box->IsOpen());
    ASSERT_EQ(box->ButtonTexts().size(), 2u);
    ASSERT_TRUE(box->PressButton(1));  // keep playing
    EXPECT_TRUE(w.menu().IsOpen());
    EXPECT_EQ(w.time().timeScale, 0.f) << "still paused under the menu";
}

}  // namespace ff::test
