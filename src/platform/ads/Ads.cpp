/*
 * Passes requests to the provider in use and writes trace lines around them. A rewarded answer
 * returns through a wrapper that hands the first one to the caller and drops later ones.
 */
#include "platform/ads/Ads.h"

#include "platform/ads/NoAdsProvider.h"
#include "platform/core/Log.h"

namespace ff {

Ads::Ads(Engine& engine) : engine_(engine), provider_(std::make_unique<NoAdsProvider>()) {}

Ads::~Ads() = default;

void Ads::SetProvider(std::unique_ptr<AdsProvider> provider) {
    if (!provider) provider = std::make_unique<NoAdsProvider>();
    provider_ = std::move(provider);
    // The new provider has not started yet, so Initialise must be called again after a
    // replacement; nothing here does it.
    initialised_ = false;
}

void Ads::Initialise() {
    if (initialised_) return;
    initialised_ = true;
    provider_->Initialise();
    Log::Print("ads provider: " + provider_->Name());
}

void Ads::ShowRewarded(AdsProvider::Completion done) {
    if (engine_.trace().IsOpen())
        engine_.trace().Write("ad_requested", {{"kind", "rewarded"}, {"provider", provider_->Name()}});
    // One answer per request, whatever the provider does.
    auto answered = std::make_shared<bool>(false);
    // The callback holds its own copy of the name and does not touch this object. The flag sits
    // behind a shared pointer because copies of a std::function must all see the same one.
    Engine* engine = &engine_;
    std::string name = provider_->Name();
    provider_->ShowRewarded([answered, engine, name, done = std::move(done)](bool watched) {
        if (*answered) {
            Log::Warning("ads provider " + name + " answered a rewarded request twice; the second answer is dropped");
            return;
        }
        *answered = true;
        if (engine->trace().IsOpen()) engine->trace().Write("ad_completed", {{"watched", watched}});
        if (done) done(watched);
    });
}

void Ads::ShowInterstitial() {
    if (engine_.trace().IsOpen())
        engine_.trace().Write("ad_requested", {{"kind", "interstitial"}, {"provider", provider_->Name()}});
    provider_->ShowInterstitial();
}

}  // namespace ff
