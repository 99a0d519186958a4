// The banner: lines in arrival order, none lost, on real time (so it works while paused),
// sliding between its hidden and shown positions.
#include "InterfaceWorld.h"

#include "interface/MessageBoxUp.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace ff::test {
namespace {

// Drives the banner that comes with the canvas template, through ShowText and stepped frames. A
// line sent to an idle banner shows at once; others wait in 待显示消息 until the line before has been
// held for showTime and has slid away. The state turns to Hide when the slide out begins, and
// hideOver turns true only when it ends, so both are needed to tell a resting banner from a
// leaving one.
class Banner : public ::testing::Test {
protected:
    Banner() {
        w.Instantiate("UI/Interface/Canvas");
        box = MessageBoxUp::Instance.get();
        w.Step();
    }
    RectTransform& rect() { return *box->entity()->GetComponent<RectTransform>(); }
    std::string shown() { return box->messageText->text; }

    /// Steps until the banner has slid out and back in `limit` seconds, noting each line shown.
    std::vector<std::string> Watch(float limit) {
        std::vector<std::string> lines;
        // A line already on show when the watch begins has no later change to Show, so it is noted
        // here.
        bool wasShown = box->state() == MessageBoxUp::States::Show;
        if (wasShown) lines.push_back(shown());
        // Runs the whole limit with no early exit: 10 seconds make 600 frames.
        for (int i = 0; i < int(limit * 60); ++i) {
            w.Step();
            bool isShown = box->state() == MessageBoxUp::States::Show;
            // A line is noted only on the change from Hide to Show, so each showing counts once
            // however many frames it lasts. This relies on at least one frame of Hide between two
            // lines.
            if (isShown && !wasShown) lines.push_back(shown());
            wasShown = isShown;
        }
        return lines;
    }

    InterfaceWorld w;
    MessageBoxUp* box = nullptr;
};

TEST_F(Banner, TheTemplateStartsHiddenAboveTheScreen) {
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->state(), MessageBoxUp::States::Hide);
    EXPECT_TRUE(box->hideOver);
    EXPECT_FLOAT_EQ(rect().anchoredPosition.y, box->hidePosY);
    EXPECT_NE(box->hidePosY, box->showPosY);
}

TEST_F(Banner, ThreeLinesInOneFrameShowOneAfterAnotherInOrder) {
    box->ShowText("一");
    box->ShowText("two");
    box->ShowText("三");
    // The first line is up without a frame having run, which leaves two in the queue.
    EXPECT_EQ(shown(), "一");
    EXPECT_EQ(box->待显示消息.size(), 2u);
    // Each line: slide in, two seconds, slide out; three lines fit well in ten seconds.
    std::vector<std::string> lines = Watch(10.f);
    EXPECT_EQ(lines, (std::vector<std::string>{"一", "two", "三"}));
    EXPECT_TRUE(box->待显示消息.empty());
    EXPECT_EQ(box->state(), MessageBoxUp::States::Hide);
}

TEST_F(Banner, SlidesToTheShownPositionHoldsForShowTimeAndSlidesBack) {
    box->ShowText("房间已清空");
    // Distance over speed gives the seconds of one slide; 100 units at 200 a second would take
    // 0.5. The 0.05 added below covers rounding to whole frames.
    float slide = std::fabs(box->showPosY - box->hidePosY) / box->speed;
    w.StepSeconds(slide + 0.05f);
    EXPECT_FLOAT_EQ(rect().anchoredPosition.y, box->showPosY);
    EXPECT_EQ(box->state(), MessageBoxUp::States::Show);
    // With the 0.05 already spent, this ends 0.15 seconds before the hold is over, and the next
    // 0.3 ends 0.15 seconds after it.
    w.StepSeconds(box->showTime - 0.2f);
    EXPECT_EQ(box->state(), MessageBoxUp::States::Show) << "held for showTime";
    w.StepSeconds(0.3f);
    EXPECT_EQ(box->state(), MessageBoxUp::States::Hide);
    w.StepSeconds(slide + 0.05f);
    EXPECT_FLOAT_EQ(rect().anchoredPosition.y, box->hidePosY);
    EXPECT_TRUE(box->hideOver);
}

TEST_F(Banner, RunsOnRealTimeWhileTheGameIsPaused) {
    w.time().timeScale = 0.f;
    double gameTime = w.time().time;
    box->ShowText("paused");
    float slide = std::fabs(box->showPosY - box->hidePosY) / box->speed;
    w.StepSeconds(slide + 0.05f);
    EXPECT_FLOAT_EQ(rect().anchoredPosition.y, box->showPosY);
    w.StepSeconds(box->showTime + slide + 0.1f);
    EXPECT_FLOAT_EQ(rect().anchoredPosition.y, box->hidePosY);
    EXPECT_TRUE(box->hideOver);
    // The comparison can be exact, because a time scale of 0 adds nothing to game time.
    EXPECT_EQ(w.time().time, gameTime) << "no game time went by";
}

TEST_F(Banner, ALineArrivingWhileTheBannerSlidesAwayWaitsForTheSlideToEnd) {
    box->ShowText("first");
    float slide = std::fabs(box->showPosY - box->hidePosY) / box->speed;
    // Stops 0.05 seconds into the slide out, the gap in which the state is Hide but hideOver is
    // still false.
    w.StepSeconds(slide + box->showTime + 0.05f);
    ASSERT_EQ(box->state(), MessageBoxUp::States::Hide);
    ASSERT_FALSE(box->hideOver) << "still sliding away";
    box->ShowText("second");
    EXPECT_EQ(shown(), "first");
    EXPECT_EQ(box->待显示消息.size(), 1u);
    w.StepSeconds(slide + 0.05f);
    EXPECT_EQ(shown(), "second");
    EXPECT_EQ(box->state(), MessageBoxUp::States::Show);
}

}  // namespace
}  // namespace ff::test
