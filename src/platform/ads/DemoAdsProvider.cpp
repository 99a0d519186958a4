/*
 * Runs one demo advertisement at a time: Open stores the start time and the completion, Tick keeps
 * a card in the active scene, and Close answers. The request lives in showing_ and done_, not in
 * the card, so it outlasts a card that is lost or could not be built.
 */
#include "platform/ads/DemoAdsProvider.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/templates/Templates.h"

namespace ff {

DemoAdsProvider::DemoAdsProvider(Engine& engine, bool closeWhenDone) : engine_(engine), closeWhenDone_(closeWhenDone) {}

DemoAdsProvider::~DemoAdsProvider() { DropCard(); }

void DemoAdsProvider::DropCard() {
    if (Entity* c = card_.get(); c && c->scene()) c->scene()->Destroy(c);
    card_ = nullptr;
}

void DemoAdsProvider::ShowRewarded(Completion done) {
    if (showing_) {
        // One card at a time: a second request is not watched.
        if (done) done(false);
        return;
    }
    Open(true, std::move(done));
}

void DemoAdsProvider::ShowInterstitial() {
    if (!showing_) Open(false, nullptr);
}

void DemoAdsProvider::Open(bool rewarded, Completion done) {
    showing_ = true;
    rewarded_ = rewarded;
    openedAt_ = engine_.time().unscaledTime;
    done_ = std::move(done);
    cardFailed_ = false;
    engine_.trace().Write("ad_card_shown", {{"kind", rewarded ? "rewarded" : "interstitial"}});
    EnsureCard();
}

float DemoAdsProvider::SecondsLeft() const {
    if (!showing_) return 0.f;
    // Subtracting in double and narrowing only the small difference keeps the countdown exact
    // after a long run.
    float left = kSeconds - float(engine_.time().unscaledTime - openedAt_);
    return left > 0.f ? left : 0.f;
}

void DemoAdsProvider::Close() {
    if (!showing_) return;
    // Must be read before showing_ is cleared: SecondsLeft is 0 when nothing shows, so each close
    // would count as watched.
    const bool watched = SecondsLeft() <= 0.f;
    showing_ = false;
    DropCard();
    engine_.trace().Write("ad_card_closed", {{"kind", rewarded_ ? "rewarded" : "interstitial"}, {"watched", watched}});
    // Taken out before the call, so a completion that asks for another advertisement can store its
    // own in done_.
    Completion done = std::move(done_);
    done_ = nullptr;
    if (rewarded_ && done) done(watched);
}

void DemoAdsProvider::EnsureCard() {
    Scene* scene = engine_.activeScene();
    if (!scene) return;
    if (Entity* c = card_.get(); c && c->scene() == scene) return;
    // Open clears this flag, so a failed build is tried again with the next advertisement, not on
    // each tick.
    if (cardFailed_) return;
    card_ = engine_.Service<Templates>().Instantiate(kCardTemplate, nullptr);
    if (!card_) {
        // Logged once; the close still works through Close(), and headless runs close by themselves.
        cardFailed_ = true;
        Log::Error(std::string("the demo advertisement card ") + kCardTemplate + " could not be built");
    }
}

void DemoAdsProvider::Tick() {
    if (!showing_) return;
    // With 5 seconds and a delay of 1, this closes at 6 seconds, so a rewarded request is answered
    // as watched.
    if (closeWhenDone_ && SecondsLeft() <= 0.f &&
        engine_.time().unscaledTime - openedAt_ >= double(kSeconds + kSelfCloseDelay)) {
        Close();
        return;
    }
    EnsureCard();
}

}  // namespace ff
