#pragma once
/// What the game needs of an advertising service: rewarded videos that tell whether they were
/// watched to the end, and interstitials that tell nothing. A real provider (a mediation SDK on a
/// phone) implements this; `Ads` owns the one in use. All calls come on the main thread, and a
/// provider may call the completion later, from its `Tick`.
#include <functional>
#include <string>

namespace ff {

class AdsProvider {
public:
    using Completion = std::function<void(bool watched)>;

    virtual ~AdsProvider() = default;

    /// Short name for logs and the trace ("none", "demo", ...).
    virtual std::string Name() const = 0;
    /// Called once before the first request (SDK start-up, consent, preloading).
    virtual void Initialise() {}
    virtual bool RewardedAvailable() = 0;
    /// Shows a rewarded video; `done(watched)` must be called exactly once when it closes
    /// (`Ads` guards against a provider that calls it twice).
    virtual void ShowRewarded(Completion done) = 0;
    virtual bool InterstitialAvailable() = 0;
    virtual void ShowInterstitial() = 0;
    /// True while an advertisement covers the screen (nothing under it can be pressed).
    virtual bool Showing() const { return false; }
    /// Once a frame, before the scene's updates.
    virtual void Tick() {}
};

}  // namespace ff
