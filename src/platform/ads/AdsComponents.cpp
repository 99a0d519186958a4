/*
 * Ties the key names used in template data to the card's reference fields, so a template can
 * connect its text, button and labels.
 */
#include "platform/ads/AdsComponents.h"

#include "platform/ads/AdCard.h"
#include "platform/templates/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace ff {

void RegisterAdsComponents(ComponentRegistry& reg) {
    reg.Add<AdCard>("AdCard")
        .Field("countdownText", &AdCard::countdownText)
        .Field("closeButton", &AdCard::closeButton)
        .Field("waitLabel", &AdCard::waitLabel)
        .Field("doneLabel", &AdCard::doneLabel);
}

}  // namespace ff
