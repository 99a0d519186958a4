#pragma once
/// The engine's door to advertising: owns the provider in use (`NoAdsProvider` until the app
/// sets another), initialises it once, ticks it every frame, and makes sure every rewarded
/// request is answered exactly once: a second answer from a faulty provider is dropped and
/// logged. Lives as long as the engine, so an advertisement shown while a scene changes goes on
/// over the next one.
///
/// Trace lines: "ad_requested" {kind, provider}, "ad_completed" {watched} for rewarded ones.
#include <memory>

#include "platform/ads/AdsProvider.h"
#include "platform/core/Engine.h"

namespace ff {

class Ads final : public EngineService {
public:
    explicit Ads(Engine& engine);
    ~Ads() override;

    /// Replaces the provider; the old one is dropped as it stands (its pending answer with it).
    void SetProvider(std::unique_ptr<AdsProvider> provider);
    AdsProvider& provider() { return *provider_; }

    /// Initialises the provider the first time only.
    void Initialise();
    bool RewardedAvailable() { return provider_->RewardedAvailable(); }
    void ShowRewarded(AdsProvider::Completion done);
    bool InterstitialAvailable() { return provider_->InterstitialAvailable(); }
    void ShowInterstitial();
    bool Showing() const { return provider_->Showing(); }

    void BeginFrame() override { provider_->Tick(); }

private:
    Engine& engine_;
    std::unique_ptr<AdsProvider> provider_;
    bool initialised_ = false;
};

}  // namespace ff
