// The restart prompt of the settings: confirming shows an interstitial, settles the play time
// while the run's scene is still there, and goes back to the start scene; cancelling resumes.
#include <gtest/gtest.h>

#include "achievements/AchievementManager.h"
#include "achievements/游戏管理器.h"
#include "foundation/PlayerDataUtility.h"
#include "game/GameComponents.h"
#include "interface/广告管理器.h"
#include "interface/消息框多按钮.h"
#include "interface/设置重生.h"
#include "platform/ads/Ads.h"
#include "platform/core/Entity.h"
#include "platform/core/Scene.h"
#include "platform/persistence/TempFolder.h"
#include "platform/render/Display.h"
#include "platform/templates/Templates.h"
#include "platform/ui/Button.h"
#include "support/TestScene.h"

namespace ff::test {
namespace {

/// Counts interstitials and notes what the play time stood at when each was asked for.
class CountingProvider final : public AdsProvider {
public:
    int interstitials = 0;
    std::string Name() const override { return "counting"; }
    bool RewardedAvailable() override { return false; }
    void ShowRewarded(Completion done) override { done(false); }
    bool InterstitialAvailable() override { return true; }
    void ShowInterstitial() override { ++interstitials; }
};

class Restart : public ::testing::Test {
protected:
    Restart() : t(Config()) {}
    EngineConfig Config() {
        EngineConfig c = TestScene::DefaultConfig();
        c.dataDir = data.str();
        return c;
    }
    // Order matters here: the display, the component registration, the player data and the
    // provider are ready before scene 1 loads, since its setup creates the managers and
    // instantiates the canvas.
    void SetUp() override {
        DisplayOptions o;
        o.headless = true;
        ASSERT_TRUE(t.engine().SetService(std::make_unique<Display>(t.engine(), o)).Open());
        RegisterGameComponents(t.engine());
        PlayerDataUtility::Bind(t.engine());
        auto p = std::make_unique<CountingProvider>();
        ads = p.get();
        t.engine().Service<Ads>().SetProvider(std::move(p));
        // Scene 1 stands for the game: its managers, the prompt, and the settings' restart button.
        t.engine().scenes().Add({"Game",
                                 [](Scene& s) {
                                     Entity* m = s.CreateEntity("Managers");
                                     m->AddComponent<游戏管理器>();
                                     m->AddComponent<AchievementManager>();
                                     m->AddComponent<广告管理器>();
                                     s.CreateEntity("RestartButton")->AddComponent<设置重生>();
                                     s.engine().Service<Templates>().Instantiate("UI/Interface/Canvas", nullptr);
                                 },
                                 {}});
        // Adding the scene gave it index 1; the TestScene already has an index 0, which serves as
        // the start scene. The load takes effect during the next step, so box and button are
        // looked up after it.
        t.engine().scenes().LoadScene(1);
        t.Step();
        ASSERT_EQ(t.engine().activeScene()->buildIndex(), 1);
        box = 消息框多按钮::Instance.get();
        ASSERT_NE(box, nullptr);
        button = t.scene().FindObjectOfType<设置重生>(true);
        ASSERT_NE(button, nullptr);
        // A known total of 100 followed by 3 s of play: settling must give 103, and an unsettled
        // run leaves 100.
        PlayerDataUtility::游戏总时间(100.f);
        t.StepSeconds(3.f);
    }
    // PlayerDataUtility is static and outlives the test, so its link to this engine is cut while
    // the engine still exists.
    void TearDown() override { PlayerDataUtility::Unbind(); }

    // Must stay declared before t: Config takes its path during t's construction, and in the
    // reverse order of destruction the folder outlives the scene that uses it.
    TempFolder data;
    TestScene t;
    CountingProvider* ads = nullptr;
    消息框多按钮* box = nullptr;
    设置重生* button = nullptr;
};

TEST_F(Restart, AsksFirstAndPausesTheGame) {
    button->重生();
    EXPECT_TRUE(box->IsOpen());
    EXPECT_EQ(box->Message(), "设置重生消息");
    // Index 0 confirms and index 1 cancels; the other tests press by these numbers.
    EXPECT_EQ(box->ButtonTexts(), (std::vector<std::string>{"设置重生确定", "设置重生取消"}));
    EXPECT_EQ(t.time().timeScale, 0.f);
}

TEST_F(Restart, ConfirmingSettlesThePlayTimeBeforeTheStartSceneLoads) {
    button->重生();
    t.Step(30);  // a paused prompt adds no play time
    // The advertisement and the settling happen inside the press; the scene changes in the step
    // after it. A second settling while the scene goes away would bring the total to about 106.
    ASSERT_TRUE(box->PressButton(0));
    EXPECT_EQ(ads->interstitials, 1);
    EXPECT_NEAR(PlayerDataUtility::游戏总时间(), 103.f, 0.05f) << "the abandoned run's time counts";
    t.Step();
    EXPECT_EQ(t.engine().activeScene()->buildIndex(), 0);
    EXPECT_EQ(t.time().timeScale, 1.f) << "the start scene does not begin paused";
    EXPECT_NEAR(PlayerDataUtility::游戏总时间(), 103.f, 0.05f) << "and counts once";
}

TEST_F(Restart, CancellingClosesThePromptAndTheRunGoesOn) {
    button->重生();
    ASSERT_TRUE(box->PressButton(1));
    EXPECT_FALSE(box->IsOpen());
    EXPECT_EQ(t.time().timeScale, 1.f);
    t.Step();
    EXPECT_EQ(t.engine().activeScene()->buildIndex(), 1);
    EXPECT_EQ(ads->interstitials, 0);
    // Cancelling settles nothing: the 3 s played since the total was set are not added yet.
    EXPECT_NEAR(PlayerDataUtility::游戏总时间(), 100.f, 0.001f);
}

TEST_F(Restart, AButtonOnItsEntityAsksToo) {
    Entity* e = t.scene().CreateEntity("SettingsRestart");
    auto* b = e->AddComponent<Button>();
    e->AddComponent<设置重生>();
    // The test connects no handler itself, and no frame passes before the click, so 设置重生 has to
    // hook itself to the Button as it is added. The Button is already there at that point.
    b->onClick.Invoke();
    EXPECT_TRUE(box->IsOpen());
    EXPECT_EQ(box->Message(), "设置重生消息");
}

TEST_F(Restart, TheMenusCallOpensTheSamePrompt) {
    // The static call needs the engine but no 设置重生 component.
    设置重生::询问重生(t.engine());
    EXPECT_TRUE(box->IsOpen());
    EXPECT_EQ(box->Message(), "设置重生消息");
}

}  // namespace
}  // namespace ff::test
