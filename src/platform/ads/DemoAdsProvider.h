#pragma once
/// A stand-in ads service for makers and tests: every request shows the card "UI/AdsDemoCard"
/// (a modal overlay above the whole interface) with a five-second countdown and a close button
/// that works at once. Closing a rewarded card before the countdown ends answers "not watched";
/// closing it afterwards answers "watched". The countdown runs on the engine's real time, so a
/// paused game (a prompt open) does not hold it. The card belongs to whatever scene is active:
/// if the scene changes under it (an interstitial on restart), it is built again in the new one.
///
/// With `closeWhenDone` (headless runs, where nobody clicks) the card closes itself one second
/// after the countdown, so a run never waits on it forever.
#include "platform/ads/AdsProvider.h"
#include "platform/core/Object.h"

namespace ff {

class Engine;
class Entity;

class DemoAdsProvider final : public AdsProvider {
public:
    static constexpr float kSeconds = 5.f;
    static constexpr float kSelfCloseDelay = 1.f;
    static constexpr const char* kCardTemplate = "UI/AdsDemoCard";

    explicit DemoAdsProvider(Engine& engine, bool closeWhenDone = false);
    ~DemoAdsProvider() override;

    std::string Name() const override { return "demo"; }
    /// Ready whenever no card is up.
    bool RewardedAvailable() override { return !showing_; }
    void ShowRewarded(Completion done) override;
    bool InterstitialAvailable() override { return !showing_; }
    void ShowInterstitial() override;
    void Tick() override;

    bool Showing() const override { return showing_; }
    bool showing() const { return showing_; }
    bool rewarded() const { return rewarded_; }
    /// Seconds of the countdown left (0 once it ran out, and while no card is up).
    float SecondsLeft() const;
    bool CountdownDone() const { return showing_ && SecondsLeft() <= 0.f; }
    /// The close button: answers a rewarded request (watched when the countdown is done).
    void Close();
    /// The card entity in the active scene, or null.
    Entity* card() const { return card_.get(); }

private:
    void Open(bool rewarded, Completion done);
    void EnsureCard();
    void DropCard();

    Engine& engine_;
    bool closeWhenDone_;
    bool showing_ = false;
    bool rewarded_ = false;
    double openedAt_ = 0.0;
    Completion done_;
    Ref<Entity> card_;
    bool cardFailed_ = false;
};

}  // namespace ff
