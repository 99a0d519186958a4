// Message timers fire once after their duration of game time and hold while paused; floating
// texts leave oldest first whichever timer fires; a scene without canvas or templates is logged.
#include "InterfaceWorld.h"

#include "interface/MessageBoxV2.h"
#include "interface/MessageTimer.h"
#include "platform/core/Log.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace ff::test {
namespace {

// Checks the timers on a bare scene first, then the floating texts that use them. Register creates
// the scene's manager when there is none, and the manager counts game time and calls each action
// once. AddMessage puts a text under the shared messageBox, looking for a canvas in the scene and
// cloning the template if there is none. When a text's timer fires, the oldest text leaves, which
// need not be the one the timer was started for.
TEST(MessageTimerRun, FiresOnceAfterItsDurationOfGameTime) {
    TestScene ts;
    int fired = 0;
    MessageTimer::Register(ts.scene(), [&] { ++fired; }, 1.f);
    ts.StepSeconds(0.95f);
    EXPECT_EQ(fired, 0);
    ts.StepSeconds(0.1f);
    EXPECT_EQ(fired, 1);
    ts.StepSeconds(2.f);
    EXPECT_EQ(fired, 1);
    EXPECT_NE(ts.scene().Find("MessageTimerManager"), nullptr) << "made on first use";
}

TEST(MessageTimerRun, APausedGameHoldsEveryTimer) {
    TestScene ts;
    int fired = 0;
    MessageTimer::Register(ts.scene(), [&] { ++fired; }, 0.5f);
    ts.time().timeScale = 0.f;
    ts.StepSeconds(3.f);
    EXPECT_EQ(fired, 0);
    ts.time().timeScale = 1.f;
    ts.StepSeconds(0.6f);
    EXPECT_EQ(fired, 1);
}

TEST(MessageTimerRun, ATimerRegisteredByAnotherIsFirstExaminedTheNextFrame) {
    TestScene ts;
    // A frame runs first, so the scene is already under way when the timer is registered.
    ts.Step();
    std::vector<long> frames;
    MessageTimer::Register(ts.scene(),
                           [&] {
                               frames.push_back(ts.time().frameCount);
                               // A duration of 0 makes a timer due the first time it is looked at,
                               // so the noted frame numbers show when that was. The inner timer is
                               // added while the outer one is firing; equal numbers would mean it
                               // was picked up in the same pass.
                               MessageTimer::Register(ts.scene(), [&] { frames.push_back(ts.time().frameCount); }, 0.f);
                           },
                           0.f);
    ts.Step(3);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[1], frames[0] + 1);
}

TEST(MessageTimerRun, OneManagerPerSceneAndANewOneInTheNextScene) {
    {
        // The first scene ends with this block, so a manager remembered from it would be a stale
        // pointer by the time the next scene registers a timer.
        TestScene ts;
        MessageTimer::Register(ts.scene(), [] {}, 1.f);
        MessageTimer::Register(ts.scene(), [] {}, 1.f);
        EXPECT_EQ(ts.scene().FindObjectsOfType<MessageTimer::MessageTimerManager>().size(), 1u);
    }
    TestScene next;
    int fired = 0;
    MessageTimer::Register(next.scene(), [&] { ++fired; }, 0.1f);
    next.StepSeconds(0.2f);
    EXPECT_EQ(fired, 1) << "the manager of a scene that is gone is not used";
}

class FloatingTexts : public ::testing::Test {
protected:
    InterfaceWorld w;
    // Lists the texts in child order, oldest first. A text being destroyed can still be a child,
    // so it is skipped, and a missing box gives an empty list just as an empty one does.
    std::vector<std::string> OnShow() {
        std::vector<std::string> out;
        Entity* box = MessageBoxV2::messageBox.get();
        if (!box) return out;
        for (int i = 0; i < box->ChildCount(); ++i) {
            Entity* t = box->Child(i);
            if (t->IsDestroying()) continue;
            out.push_back(t->Child(0)->Child(0)->GetComponent<Text>()->text);
        }
        return out;
    }
};

TEST_F(FloatingTexts, TheShortTimerFiresFirstButTheOldestTextLeaves) {
    w.Instantiate("UI/Interface/Canvas");
    w.Step();
    MessageBoxV2::AddMessage(w.scene(), "three", 3.f);
    MessageBoxV2::AddMessage(w.scene(), "one", 1.f);
    EXPECT_EQ(OnShow(), (std::vector<std::string>{"three", "one"}));
    // At 1 second the timer of "one" fires and takes "three" away. kDestroyDelay is added because
    // the text goes only some time after its timer. The timer of "three" fires at 3 seconds and
    // removes "one".
    w.StepSeconds(1.1f + MessageBoxV2::kDestroyDelay);
    EXPECT_EQ(OnShow(), std::vector<std::string>{"one"});
    w.StepSeconds(2.f);
    EXPECT_TRUE(OnShow().empty());
}

TEST_F(FloatingTexts, WithoutACanvasTheCanvasTemplateIsCloned) {
    MessageBoxV2::AddMessage(w.scene(), "你好啊", 3.f);
    Entity* canvas = w.scene().Find("Canvas(Clone)");
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(MessageBoxV2::messageBox->parent(), canvas);
    EXPECT_EQ(OnShow(), std::vector<std::string>{"你好啊"});
}

TEST_F(FloatingTexts, TextsGlideIntoAColumn) {
    w.Instantiate("UI/Interface/Canvas");
    for (const char* m : {"a", "b", "c"}) MessageBoxV2::AddMessage(w.scene(), m, 5.f);
    // Two seconds let the glide settle while the five-second texts are all still there. They rest
    // at 0, 50 and 100.
    w.StepSeconds(2.f);
    Entity* box = MessageBoxV2::messageBox.get();
    ASSERT_EQ(box->ChildCount(), 3);
    float space = 50.f;
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(box->Child(i)->GetComponent<RectTransform>()->anchoredPosition.y, space * i, 0.5f);
}

TEST(FloatingTextsBroken, NoCanvasAndNoTemplatesAreLogged) {
    TempFolder empty;
    EngineConfig c = TestScene::DefaultConfig();
    // An empty assets folder means the canvas template cannot be loaded, so cloning it is no way
    // out.
    c.assetsDir = empty.str();
    TestScene ts(c);
    RegisterInterfaceTestComponents(ts.engine());
    {
        LogCapture log;
        MessageBoxV2::AddMessage(ts.scene(), "x", 1.f);
        EXPECT_TRUE(log.Contains("场景中没有名为Canvas的画布", LogLevel::Error));
    }
    // A bare entity with the right name gets past the canvas search and leads to the second error,
    // the missing MessageBox child.
    ts.scene().CreateEntity("Canvas");
    {
        // A new capture, so the first error cannot satisfy this check.
        LogCapture log;
        MessageBoxV2::AddMessage(ts.scene(), "x", 1.f);
        EXPECT_TRUE(log.Contains("Canvas下没有MessageBox", LogLevel::Error));
    }
}

}  // namespace
}  // namespace ff::test
