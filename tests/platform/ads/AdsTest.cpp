// The ads service and its providers: one answer per rewarded request, the no-ads default, and
// the demo card's countdown, close button and life across a scene change.
#include <gtest/gtest.h>

#include <vector>

#include "game/GameComponents.h"
#include "platform/ads/AdCard.h"
#include "platform/ads/Ads.h"
#include "platform/ads/DemoAdsProvider.h"
#include "platform/core/Entity.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "support/TestScene.h"

namespace ff::test {
namespace {

/// A provider that answers every request with `answers`, in order (none: it never answers).
class ScriptedProvider final : public AdsProvider {
public:
    std::vector<bool> answers;
    int initialised = 0;
    int interstitials = 0;
    bool ready = true;
    std::string Name() const override { return "scripted"; }
    void Initialise() override { ++initialised; }
    bool RewardedAvailable() override { return ready; }
    // The completion is called inside ShowRewarded itself, so every answer is recorded by the time
    // the call returns. Nothing here guards against a second answer: letting only the first one
    // through is left to the Ads service, which the first test relies on.
    void ShowRewarded(Completion done) override {
        for (bool a : answers) done(a);
    }
    bool InterstitialAvailable() override { return ready; }
    void ShowInterstitial() override { ++interstitials; }
};

// Collects what a completion receives, so a test can check both the value and the number of calls.
// The callback from Record keeps a pointer to this object, so an Answers must outlive any request
// that may still be answered.
struct Answers {
    std::vector<bool> calls;
    AdsProvider::Completion Record() {
        return [this](bool watched) { calls.push_back(watched); };
    }
};

TEST(Ads, ARewardedRequestIsAnsweredOnceEvenIfTheProviderAnswersTwice) {
    // The two scripts begin with different values, so a service that gave a fixed answer, or the
    // last one, would fail: {false, true, true} must leave exactly {false}. The comparison covers
    // the length too, so a second call shows up.
    for (std::vector<bool> script : {std::vector<bool>{true, false}, std::vector<bool>{false, true, true}}) {
        TestScene t;
        auto provider = std::make_unique<ScriptedProvider>();
        provider->answers = script;
        t.engine().Service<Ads>().SetProvider(std::move(provider));
        Answers a;
        t.engine().Service<Ads>().ShowRewarded(a.Record());
        EXPECT_EQ(a.calls, std::vector<bool>{script.front()});
    }
}

TEST(Ads, WithoutAProviderNothingIsAvailableAndARewardedRequestIsNotWatched) {
    TestScene t;
    Ads& ads = t.engine().Service<Ads>();
    EXPECT_EQ(ads.provider().Name(), "none");
    EXPECT_FALSE(ads.RewardedAvailable());
    EXPECT_FALSE(ads.InterstitialAvailable());
    Answers a;
    ads.ShowRewarded(a.Record());
    // The request still gets its answer, so a caller that waits for the completion is not left
    // hanging.
    EXPECT_EQ(a.calls, std::vector<bool>{false});
    ads.ShowInterstitial();  // nothing to show, nothing breaks
}

TEST(Ads, TheProviderIsInitialisedOnceAndAgainOnlyWhenReplaced) {
    TestScene t;
    Ads& ads = t.engine().Service<Ads>();
    // The raw pointer is only for reading the counter once the service owns the provider. It is
    // not read again after the second provider takes its place.
    auto* first = new ScriptedProvider;
    ads.SetProvider(std::unique_ptr<AdsProvider>(first));
    ads.Initialise();
    ads.Initialise();
    EXPECT_EQ(first->initialised, 1);
    auto* second = new ScriptedProvider;
    ads.SetProvider(std::unique_ptr<AdsProvider>(second));
    ads.Initialise();
    EXPECT_EQ(second->initialised, 1);
}

/// The demo provider over a game-registered engine, so its card template can be built.
class DemoCard : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterGameComponents(t.engine());
        auto provider = std::make_unique<DemoAdsProvider>(t.engine());
        // Taken before the move, since the unique_ptr is empty afterwards. The pointer holds as
        // long as the service keeps this provider.
        demo = provider.get();
        t.engine().Service<Ads>().SetProvider(std::move(provider));
    }
    // Looks the card up anew on each call, because its entity goes away on closing and is built
    // again after a scene change.
    AdCard* Card() {
        Entity* c = demo->card();
        return c ? c->GetComponent<AdCard>() : nullptr;
    }
    // With no card or no text this gives an empty string, so a comparison with the expected number
    // fails instead of reading through null.
    std::string Countdown() {
        AdCard* c = Card();
        return c && c->countdownText ? c->countdownText->text : "";
    }
    // Invokes the button's event directly, without pointer input. A failed ASSERT leaves only this
    // helper, and the calling test runs on.
    void Click() {
        AdCard* c = Card();
        ASSERT_NE(c, nullptr);
        ASSERT_TRUE(c->closeButton);
        c->closeButton->onClick.Invoke();
    }
    TestScene t;
    DemoAdsProvider* demo = nullptr;
    Answers a;
};

TEST_F(DemoCard, ClosedBeforeTheEndIsNotWatchedAndAnsweredOnce) {
    t.engine().Service<Ads>().ShowRewarded(a.Record());
    EXPECT_TRUE(demo->showing());
    EXPECT_FALSE(demo->RewardedAvailable()) << "one card at a time";
    t.StepSeconds(4.5f);
    EXPECT_TRUE(a.calls.empty()) << "the card waits for its close button";
    Click();
    EXPECT_EQ(a.calls, std::vector<bool>{false});
    // showing() turns false with the click itself, while the entity is looked for only after a
    // step, which gives its removal time to happen.
    EXPECT_FALSE(demo->showing());
    t.Step();
    EXPECT_EQ(demo->card(), nullptr);
    demo->Close();
    EXPECT_EQ(a.calls.size(), 1u) << "a second close answers nothing";
}

TEST_F(DemoCard, ClosedAfterTheCountdownIsWatched) {
    t.engine().Service<Ads>().ShowRewarded(a.Record());
    // The extra 0.05 s keeps rounding in the summed frame times from leaving the countdown just
    // short of its end.
    t.StepSeconds(DemoAdsProvider::kSeconds + 0.05f);
    Click();
    EXPECT_EQ(a.calls, std::vector<bool>{true});
}

TEST_F(DemoCard, CountsDownOnRealTimeWhileTheGameIsPaused) {
    t.time().timeScale = 0.f;  // a prompt is open under the card
    t.engine().Service<Ads>().ShowRewarded(a.Record());
    t.Step();
    EXPECT_EQ(Countdown(), "5");
    t.StepSeconds(2.1f);
    // One step and 2.1 s leave a little under 2.9 of the 5 seconds, shown as 3: the text rounds
    // up.
    EXPECT_EQ(Countdown(), "3");
    ASSERT_NE(Card(), nullptr);
    EXPECT_TRUE(Card()->waitLabel && Card()->waitLabel->activeSelf());
    t.StepSeconds(3.f);
    EXPECT_EQ(Countdown(), "OK");
    EXPECT_TRUE(Card()->doneLabel && Card()->doneLabel->activeSelf());
    EXPECT_FALSE(Card()->waitLabel->activeSelf());
    EXPECT_TRUE(a.calls.empty());
}

TEST_F(DemoCard, ASecondRequestWhileACardIsUpIsNotWatched) {
    t.engine().Service<Ads>().ShowRewarded(a.Record());
    Answers second;
    t.engine().Service<Ads>().ShowRewarded(second.Record());
    EXPECT_EQ(second.calls, std::vector<bool>{false});
    EXPECT_TRUE(a.calls.empty());
}

TEST_F(DemoCard, AnInterstitialGoesOnOverTheNextScene) {
    // The test scene has index 0, so this one is loaded as 1.
    t.engine().scenes().Add({"Next", nullptr, {}});
    t.engine().Service<Ads>().ShowInterstitial();
    t.Step();
    Entity* before = demo->card();
    ASSERT_NE(before, nullptr);
    t.StepSeconds(1.f);
    t.engine().scenes().LoadScene(1);
    t.Step(2);
    ASSERT_NE(demo->card(), nullptr) << "built again in the new scene";
    EXPECT_EQ(demo->card()->scene(), t.engine().activeScene());
    // Slightly more than 1 s has passed, so just under 4 s remain and round up to 4. A card that
    // started over would show 5.
    EXPECT_EQ(Countdown(), "4") << "the countdown went on";
    Click();
    EXPECT_FALSE(demo->showing());
}

TEST(DemoCardHeadless, ClosesItselfAfterTheCountdownSoARunNeverWaitsForever) {
    TestScene t;
    RegisterGameComponents(t.engine());
    t.engine().Service<Ads>().SetProvider(std::make_unique<DemoAdsProvider>(t.engine(), true));
    Answers a;
    t.engine().Service<Ads>().ShowRewarded(a.Record());
    // The two waits straddle the moment of closing: 0.2 s before it there is no answer, and 0.2 s
    // after it (0.4 - 0.2) there is one.
    t.StepSeconds(DemoAdsProvider::kSeconds + DemoAdsProvider::kSelfCloseDelay - 0.2f);
    EXPECT_TRUE(a.calls.empty());
    t.StepSeconds(0.4f);
    EXPECT_EQ(a.calls, std::vector<bool>{true});
}

}  // namespace
}  // namespace ff::test
