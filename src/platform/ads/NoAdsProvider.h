#pragma once
/// The provider of builds without an ads service: nothing is ever available, and a rewarded
/// request (made without asking first) completes at once, not watched.
#include "platform/ads/AdsProvider.h"

namespace ff {

class NoAdsProvider final : public AdsProvider {
public:
    std::string Name() const override { return "none"; }
    bool RewardedAvailable() override { return false; }
    void ShowRewarded(Completion done) override {
        if (done) done(false);
    }
    bool InterstitialAvailable() override { return false; }
    void ShowInterstitial() override {}
};

}  // namespace ff
