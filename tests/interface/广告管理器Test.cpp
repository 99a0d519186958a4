// The ads gateway over the engine's provider, and the revive offer played through it with the
// demo card: closed early revives with 1 and says so, watched revives at full health; with no
// advertisement the lethal hit kills at once.
#include <gtest/gtest.h>

#include <algorithm>

#include "achievements/AchievementManager.h"
#include "achievements/游戏管理器.h"
#include "combat/CombatScene.h"
#include "combat/MyHealth.h"
#include "interface/MessageBoxUp.h"
#include "interface/广告管理器.h"
#include "interface/消息框多按钮.h"
#include "platform/ads/AdCard.h"
#include "platform/ads/Ads.h"
#include "platform/ads/DemoAdsProvider.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "world/WorldManager.h"

namespace ff::test {
namespace {

// Answers without any advertisement: ShowRewarded calls its completion with true before it
// returns, so a test can read the outcome without stepping the scene. The one flag, ready, decides
// availability for both kinds, and the counters tell how often the gateway passed a call on.
class ReadyProvider final : public AdsProvider {
public:
    bool ready = true;
    int rewarded = 0, interstitials = 0, initialised = 0;
    std::string Name() const override { return "ready"; }
    void Initialise() override { ++initialised; }
    bool RewardedAvailable() override { return ready; }
    void ShowRewarded(Completion done) override {
        ++rewarded;
        done(true);
    }
    bool InterstitialAvailable() override { return ready; }
    void ShowInterstitial() override { ++interstitials; }
};

TEST(广告管理器, ForwardsToTheProviderAndInitialisesItAtStart) {
    CombatScene t;
    auto p = std::make_unique<ReadyProvider>();
    ReadyProvider* provider = p.get();
    t.engine().Service<Ads>().SetProvider(std::move(p));
    auto* gateway = t.scene().CreateEntity("Managers")->AddComponent<广告管理器>();
    EXPECT_EQ(provider->initialised, 0);
    t.Step();
    EXPECT_EQ(provider->initialised, 1);
    ASSERT_EQ(广告管理器::Instance.get(), gateway);
    for (bool ready : {true, false}) {
        provider->ready = ready;
        EXPECT_EQ(gateway->激励广告可用(), ready);
        EXPECT_EQ(gateway->插页广告可用(), ready);
    }
    int answers = 0;
    // The weights keep the outcomes apart: one true gives 1, two give 2, and a false adds 100, so
    // a sum of 1 means a single answer of watched.
    gateway->显示激励广告([&](bool watched) { answers += watched ? 1 : 100; });
    gateway->显示插页广告();
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(provider->rewarded, 1);
    EXPECT_EQ(provider->interstitials, 1);
}

/// A player about to take a lethal hit in a run with its managers and the real gateway.
struct RevivePlayer {
    // The provider is in place before the gateway's first frame, and the canvas exists before the
    // prompt's Instance is read. An ASSERT that fails here returns from Build alone, so a calling
    // test would still go on.
    void Build(std::unique_ptr<AdsProvider> provider) {
        t.engine().Service<Ads>().SetProvider(std::move(provider));
        Entity* m = t.scene().CreateEntity("Managers");
        m->AddComponent<游戏管理器>();
        m->AddComponent<AchievementManager>();
        auto* w = m->AddComponent<WorldManager>();
        w->enterLevelOnStart = false;
        w->CurrentLevel = 1;
        m->AddComponent<广告管理器>();
        ASSERT_NE(t.templates().Instantiate("UI/Interface/Canvas"), nullptr);
        player = t.AddCharacter("Hero", {0, 0}, CharacterTypes::Player);
        t.Step();
        hero = player->GetComponent<MyHealth>();
        box = 消息框多按钮::Instance.get();
        ASSERT_NE(box, nullptr);
        // Set after the first step, once the character's health has started. With 3 left, the hit
        // of 5 in the tests is lethal.
        hero->currentHealth = 3;
    }
    DemoAdsProvider* BuildWithDemo() {
        auto p = std::make_unique<DemoAdsProvider>(t.engine());
        DemoAdsProvider* demo = p.get();
        Build(std::move(p));
        return demo;
    }
    // Looks at the message on display first and then at those waiting in 待显示消息, since the text may
    // be queued behind another one. Without a message box the answer is false.
    bool Told(const std::string& text) {
        MessageBoxUp* up = MessageBoxUp::Instance.get();
        if (!up) return false;
        if (up->messageText && up->messageText->text == text) return true;
        return std::find(up->待显示消息.begin(), up->待显示消息.end(), text) != up->待显示消息.end();
    }

    CombatScene t;
    Entity* player = nullptr;
    MyHealth* hero = nullptr;
    消息框多按钮* box = nullptr;
};

// Gives TEST_F the members of RevivePlayer. The test over two outcomes has a suite name of its
// own, because GoogleTest does not allow TEST and TEST_F in one suite, and it builds a new
// RevivePlayer per case.
class ReviveByCard : public ::testing::Test, protected RevivePlayer {};

TEST(ReviveByDemoCard, TheCardsOutcomeDecidesTheRevive) {
    struct Case {
        float secondsBeforeClosing;
        int health;
        bool toldNotFinished;
    };
    // Closing after 1 s counts as unfinished and leaves 1 health; 0.1 s past kSeconds counts as
    // watched and gives full health. The card has to count on while timeScale is 0, or the second
    // case could not finish.
    for (Case c : {Case{1.f, 1, true}, Case{DemoAdsProvider::kSeconds + 0.1f, MyCharacterSkillData::kBaseHealthAll, false}}) {
        SCOPED_TRACE(c.secondsBeforeClosing);
        RevivePlayer run;
        DemoAdsProvider* demo = run.BuildWithDemo();
        run.hero->Damage(5, nullptr, 0, 0);
        ASSERT_TRUE(run.box->IsOpen()) << "offered: a rewarded advertisement is available";
        ASSERT_TRUE(run.box->PressButton(0));
        EXPECT_TRUE(demo->showing());
        EXPECT_FALSE(run.box->PressButton(0)) << "the card covers the prompt";
        run.t.StepSeconds(c.secondsBeforeClosing);
        EXPECT_EQ(run.hero->currentHealth, 3) << "nothing decided while the card is up";
        EXPECT_EQ(run.t.time().timeScale, 0.f) << "the game stays paused under the card";
        Entity* card = demo->card();
        ASSERT_NE(card, nullptr);
        // The click decides the revive within this call: the checks that follow run without
        // another step.
        card->GetComponent<AdCard>()->closeButton->onClick.Invoke();
        EXPECT_EQ(run.hero->currentHealth, c.health);
        EXPECT_EQ(游戏管理器::Instance->复活次数, 1);
        EXPECT_EQ(run.Told("死亡广告播放未完成"), c.toldNotFinished);
        EXPECT_FALSE(run.box->IsOpen());
        EXPECT_EQ(run.t.time().timeScale, 1.f);
    }
}

TEST_F(ReviveByCard, TouchesReachTheCardAndNotThePromptUnderIt) {
    DemoAdsProvider* demo = BuildWithDemo();
    // Down and up carry the same pointer id, 7, and a frame runs after both, so the interface sees
    // the press and the release in separate frames.
    auto tap = [&](Vec2 p) {
        Input& in = t.engine().Service<Input>();
        in.PointerDown(7, p);
        t.Step();
        in.PointerUp(7, p);
        t.Step();
    };
    hero->Damage(5, nullptr, 0, 0);
    ASSERT_TRUE(box->PressButton(0));
    t.Step();
    // "Give up" sits right of the middle of the prompt, under the card now.
    tap({746, 465});
    EXPECT_TRUE(box->IsOpen());
    EXPECT_EQ(hero->currentHealth, 3) << "the prompt under the card took no touch";
    t.StepSeconds(DemoAdsProvider::kSeconds);
    tap({968, 192});  // the card's close button, upper right of its panel
    EXPECT_FALSE(demo->showing());
    EXPECT_EQ(hero->currentHealth, hero->maximumHealth);
}

TEST_F(ReviveByCard, WithoutAnAdvertisementTheLethalHitKills) {
    Build(nullptr);  // the desktop default: no ads
    hero->Damage(5, nullptr, 0, 0);
    EXPECT_FALSE(box->IsOpen());
    EXPECT_EQ(hero->currentHealth, 0);
}

TEST_F(ReviveByCard, NoOfferWhileAnotherAdvertisementIsUp) {
    DemoAdsProvider* demo = BuildWithDemo();
    // An interstitial takes up the demo card, so no rewarded advertisement can be offered and the
    // hit kills at once, as it does without a provider.
    广告管理器::Instance->显示插页广告();
    ASSERT_TRUE(demo->showing());
    hero->Damage(5, nullptr, 0, 0);
    EXPECT_FALSE(box->IsOpen());
    EXPECT_EQ(hero->currentHealth, 0);
}

}  // namespace
}  // namespace ff::test
