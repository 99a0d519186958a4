// The one-button hint: it pauses, its default button closes it at time scale 1, and a hint
// opened from its own button (the talent reminder's two steps) gets only the new action.
#include "InterfaceWorld.h"

#include "interface/HintMessageBox.h"
#include "interface/PanelStack.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace ff::test {
namespace {

class Hint : public ::testing::Test {
protected:
    Hint() {
        w.Instantiate("UI/Interface/Canvas");
        box = HintMessageBox::Instance.get();
        w.Step();
    }
    void Click() { box->button->onClick.Invoke(); }

    InterfaceWorld w;
    HintMessageBox* box = nullptr;
};

TEST_F(Hint, HiddenAtCreationWithoutPausing) {
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->IsOpen());
    EXPECT_EQ(w.time().timeScale, 1.f);
}

TEST_F(Hint, ShowsPausedAndTheDefaultButtonClosesAtTimeScaleOne) {
    w.time().timeScale = 0.3f;
    box->Show("用金币学习天赋", "知道了");
    EXPECT_TRUE(box->IsOpen());
    EXPECT_EQ(w.time().timeScale, 0.f);
    EXPECT_EQ(box->showText->text, "用金币学习天赋");
    EXPECT_EQ(box->buttonText->text, "知道了");
    Click();
    EXPECT_FALSE(box->IsOpen());
    EXPECT_EQ(w.time().timeScale, 1.f);
}

TEST_F(Hint, AHintShownFromTheButtonRunsOnlyItsOwnActionNext) {
    int firstRuns = 0;
    box->Show("问1", "答1", [&] {
        ++firstRuns;
        box->Show("问2", "答2");
    });
    Click();
    EXPECT_EQ(firstRuns, 1);
    EXPECT_TRUE(box->IsOpen());
    EXPECT_EQ(box->showText->text, "问2");
    EXPECT_EQ(w.time().timeScale, 0.f);
    Click();
    EXPECT_EQ(firstRuns, 1) << "the first step's action is not run again";
    EXPECT_FALSE(box->IsOpen());
    EXPECT_EQ(w.time().timeScale, 1.f);
    // A later hint starts clean too.
    box->Show("again", "ok");
    Click();
    EXPECT_EQ(firstRuns, 1);
    EXPECT_FALSE(box->IsOpen());
}

TEST_F(Hint, EscapeAnswersItAsItsButtonAndKeepsAFollowUpHint) {
    PanelStack::Clear();
    int firstRuns = 0;
    box->Show("问1", "答1", [&] {
        ++firstRuns;
        box->Show("问2", "答2");
    });
    EXPECT_TRUE(PanelStack::CloseTop());
    EXPECT_EQ(firstRuns, 1) << "Escape ran the button's action";
    ASSERT_TRUE(box->IsOpen()) << "the hint it led to stays";
    EXPECT_EQ(box->showText->text, "问2");
    EXPECT_TRUE(PanelStack::CloseTop());
    EXPECT_FALSE(box->IsOpen());
    EXPECT_EQ(w.time().timeScale, 1.f);
    EXPECT_FALSE(PanelStack::CloseTop());

    // An action that does not close the hint: Escape closes it all the same.
    box->Show("問", "好", [] {});
    EXPECT_TRUE(PanelStack::CloseTop());
    EXPECT_FALSE(box->IsOpen());
    EXPECT_EQ(w.time().timeScale, 1.f);
}

TEST_F(Hint, ShownAndAnsweredAreTraced) {
    w.OpenTrace();
    box->Show("hint", "ok");
    Click();
    auto shown = w.TraceLines("prompt_shown");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]["buttons"], nlohmann::json{"ok"});
    ASSERT_EQ(w.TraceLines("prompt_answered").size(), 1u);
}

}  // namespace
}  // namespace ff::test
