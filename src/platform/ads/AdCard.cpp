/*
 * Mirrors the demo provider's countdown into the card's text and labels on each update, and passes
 * a press of the close button back to it. The provider is looked up again at each use, so
 * replacing it leaves no stale pointer here.
 */
#include "platform/ads/AdCard.h"

#include <cmath>
#include <string>

#include "platform/ads/Ads.h"
#include "platform/ads/DemoAdsProvider.h"
#include "platform/core/Entity.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace ff {

DemoAdsProvider* AdCard::provider() const {
    Ads* ads = engine().FindService<Ads>();
    return ads ? dynamic_cast<DemoAdsProvider*>(&ads->provider()) : nullptr;
}

void AdCard::Start() {
    if (Button* b = closeButton.get())
        b->onClick.AddListener(
            [this] {
                if (DemoAdsProvider* p = provider()) p->Close();
            },
            this);
    Refresh();
}

void AdCard::Update() { Refresh(); }

void AdCard::Refresh() {
    DemoAdsProvider* p = provider();
    if (!p) return;
    // Rounding up makes 4.2 seconds left read as 5, so "OK" appears only when nothing is left.
    const int seconds = int(std::ceil(p->SecondsLeft()));
    if (seconds != shownSeconds_) {
        shownSeconds_ = seconds;
        // The digits stay while counting; a tick replaces them at the end.
        if (Text* t = countdownText.get()) t->text = seconds > 0 ? std::to_string(seconds) : "OK";
    }
    const bool done = seconds <= 0;
    if (Entity* w = waitLabel.get()) w->SetActive(p->rewarded() && !done);
    if (Entity* d = doneLabel.get()) d->SetActive(p->rewarded() && done);
}

}  // namespace ff
