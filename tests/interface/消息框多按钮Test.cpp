// The modal prompt: it pauses and restores exactly 1, each button runs its own action and then
// closes, a second prompt while one is open is dropped, a missing action is logged, touches and
// code press its buttons alike, and both ends of a prompt are traced.
#include "InterfaceWorld.h"

#include "interface/消息框多按钮.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace ff::test {
namespace {

// Each test talks to one prompt, the instance the canvas template creates; w owns the scene and
// box merely points into it.
class Prompt : public ::testing::Test {
protected:
    // The canvas comes first because creating it is what sets Instance. A constructor cannot use
    // ASSERT macros, so the first test checks box for null.
    Prompt() {
        w.Instantiate("UI/Interface/Canvas");
        box = 消息框多按钮::Instance.get();
        w.Step();
    }
    void Show(std::vector<std::string> texts, std::vector<std::function<void()>> actions, bool close = true) {
        box->显示消息("选择难度", texts, actions, close);
    }

    InterfaceWorld w;
    消息框多按钮* box = nullptr;
};

TEST_F(Prompt, StartsHiddenAndDoesNotPause) {
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->IsOpen());
    EXPECT_EQ(w.time().timeScale, 1.f);
}

TEST_F(Prompt, PausesWhileOpenAndEachButtonRunsItsActionThenClosesAtTimeScaleOne) {
    for (int pressed = 0; pressed < 3; ++pressed) {
        std::vector<int> ran;
        w.time().timeScale = 0.5f;  // whatever it was before, closing restores exactly 1
        Show({"简单", "普通", "地狱"}, {[&] { ran.push_back(0); }, [&] { ran.push_back(1); }, [&] { ran.push_back(2); }});
        ASSERT_TRUE(box->IsOpen());
        EXPECT_EQ(w.time().timeScale, 0.f);
        EXPECT_EQ(box->ButtonTexts(), (std::vector<std::string>{"简单", "普通", "地狱"}));
        EXPECT_EQ(box->Message(), "选择难度");
        w.Step();
        ASSERT_TRUE(box->PressButton(pressed));
        // Braces build a list with the single element pressed, not a list of that length, so this
        // also rules out a second action having run.
        EXPECT_EQ(ran, std::vector<int>{pressed});
        EXPECT_FALSE(box->IsOpen());
        EXPECT_EQ(w.time().timeScale, 1.f);
        // Lets the frame end, which removes the answered prompt's buttons before the next pass
        // opens a new one.
        w.Step();
    }
}

TEST_F(Prompt, TheActionRunsBeforeTheCloseStep) {
    float scaleDuringAction = -1.f;
    bool openDuringAction = false;
    Show({"ok"}, {[&] {
             scaleDuringAction = w.time().timeScale;
             openDuringAction = box->IsOpen();
         }});
    box->PressButton(0);
    EXPECT_EQ(scaleDuringAction, 0.f);
    EXPECT_TRUE(openDuringAction);
    EXPECT_EQ(w.time().timeScale, 1.f);
}

TEST_F(Prompt, WithoutTheCloseStepTheBoxStaysOpenUntilItsEntityIsHidden) {
    int ran = 0;
    // With close false, a press runs the action and leaves the rest to the caller: the box stays
    // open and the time scale stays 0.
    Show({"看广告", "放弃"}, {[&] { ++ran; }, [&] { ++ran; }}, false);
    box->PressButton(0);
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(box->IsOpen());
    EXPECT_EQ(w.time().timeScale, 0.f);
    // Callers close it by hiding the box's entity; a new prompt may open then.
    box->entity()->SetActive(false);
    w.time().timeScale = 1.f;
    Show({"x"}, {[] {}});
    EXPECT_TRUE(box->IsOpen());
    EXPECT_EQ(box->ButtonTexts(), std::vector<std::string>{"x"});
}

TEST_F(Prompt, ASecondPromptWhileOneIsOpenIsDropped) {
    int first = 0, second = 0;
    Show({"a", "b"}, {[&] { ++first; }, [&] { ++first; }});
    // Calls the box directly, because Show would send the same message and the check below could
    // not tell the two prompts apart.
    box->显示消息("另一个", {"c"}, {[&] { ++second; }}, true);
    EXPECT_EQ(box->Message(), "选择难度");
    EXPECT_EQ(box->ButtonTexts(), (std::vector<std::string>{"a", "b"}));
    box->PressButton(0);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_FALSE(box->IsOpen()) << "the dropped prompt is not queued either";
}

TEST_F(Prompt, AButtonWithoutAnActionKeepsTheTemplateTextDoesNothingAndIsLogged) {
    LogCapture log;
    int ran = 0;
    // Three texts but two actions: the third button is still made, yet it has nothing to run, so
    // PressButton(2) returns false and leaves the prompt open.
    Show({"一", "二", "三"}, {[&] { ++ran; }, [&] { ++ran; }});
    EXPECT_TRUE(log.Contains("显示有误"));
    std::vector<std::string> texts = box->ButtonTexts();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0], "一");
    EXPECT_EQ(texts[1], "二");
    EXPECT_EQ(texts[2], "确定") << "the template's own text";
    EXPECT_FALSE(box->PressButton(2));
    EXPECT_EQ(ran, 0);
    EXPECT_TRUE(box->IsOpen());
    EXPECT_TRUE(box->PressButton(1));
    EXPECT_EQ(ran, 1);
}

TEST_F(Prompt, ReopeningReplacesTheButtonsOfTheLastPrompt) {
    Show({"a", "b", "c"}, {[] {}, [] {}, [] {}});
    box->PressButton(0);
    int ran = 0;
    Show({"only"}, {[&] { ++ran; }});
    EXPECT_EQ(box->ButtonTexts(), std::vector<std::string>{"only"});
    // Index 1 was a button of the last prompt. The refusal comes before the frame ends, so the old
    // buttons no longer count although they may still be in the tree.
    EXPECT_FALSE(box->PressButton(1));
    w.Step();  // the old buttons are gone from the tree at the end of the frame
    EXPECT_EQ(box->按钮父物体->ChildCount(), 1);
    box->PressButton(0);
    EXPECT_EQ(ran, 1);
}

TEST_F(Prompt, ATapOnAButtonOnScreenAnswersThePrompt) {
    int ran = -1;
    Show({"左", "右"}, {[&] { ran = 0; }, [&] { ran = 1; }});
    w.Step(2);  // laid out
    Entity* parent = box->按钮父物体.get();
    ASSERT_EQ(parent->ChildCount(), 2);
    // The second child is the button for 右. Its rectangle is read after layout and the tap goes to
    // its centre, so ran ends as 1 rather than 0 or the initial -1.
    Rect r = parent->Child(1)->GetComponent<RectTransform>()->screenRect();
    ASSERT_GT(r.w, 0.f);
    w.Tap({r.x + r.w / 2, r.y + r.h / 2});
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(box->IsOpen());
    EXPECT_EQ(w.time().timeScale, 1.f);
}

TEST_F(Prompt, ShownAndAnsweredPromptsAreTraced) {
    w.OpenTrace();
    Show({"简单", "普通"}, {[] {}, [] {}});
    box->PressButton(1);
    auto shown = w.TraceLines("prompt_shown");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]["message"], "选择难度");
    // Two strings in braces make a JSON array here, not a key with its value. The answer below is
    // traced by the button's text, not by its index.
    EXPECT_EQ(shown[0]["buttons"], (nlohmann::json{"简单", "普通"}));
    auto answered = w.TraceLines("prompt_answered");
    ASSERT_EQ(answered.size(), 1u);
    EXPECT_EQ(answered[0]["message"], "选择难度");
    EXPECT_EQ(answered[0]["button"], "普通");
}

}  // namespace
}  // namespace ff::test
