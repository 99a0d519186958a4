/*
 * Credits picked coins to the player's totals, then announces the pickup on the event bus, which
 * CoinFlight answers with its animation. It also decides, once, whether to schedule the talent
 * hint.
 */
#include "inventory/CoinPicker.h"

#include "foundation/PlayerDataUtility.h"
#include "interface/HintMessageBox.h"
#include "inventory/CoinPickedEvent.h"
#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/core/EventBus.h"
#include "platform/core/Scene.h"
#include "platform/persistence/SettingsStore.h"
#include "world/WorldLinks.h"

namespace ff {

void CoinPicker::Pick(const std::string& /*targetInventory*/) {
    if (itemID != "Coin") return;
    PlayerDataUtility::Coin(PlayerDataUtility::Coin() + quantity);
    PlayerDataUtility::总获得金币(PlayerDataUtility::总获得金币() + quantity);
    SettingsStore& settings = engine().Service<SettingsStore>();
    // The total already includes this pickup and must exceed 200: 190 plus 10 does not qualify,
    // 190 plus 11 does. The key is set either way, so the decision is made once.
    if (settings.GetInt(kHintKey, 0) == 0) {
        // The scene owns the timer, so the reminder comes even though the coin is switched off.
        if (PlayerDataUtility::Coin() > kHintCoins) scene()->timers().After(kHintDelay, [] { ShowUpgradeHint(); });
        settings.SetInt(kHintKey, 1);
    }
    picked = true;
    engine().events().Raise(CoinPickedEvent{entity()->position(), quantity});
}

void CoinPicker::ShowUpgradeHint() {
    HintMessageBox* box = HintMessageBox::Instance.get();
    if (!box) return;
    box->Show(world_links::Text("金币提示升级天赋问1"), world_links::Text("金币提示升级天赋答1"), [] {
        // Looked up again because the callback runs later than the check above.
        if (HintMessageBox* second = HintMessageBox::Instance.get())
            second->Show(world_links::Text("金币提示升级天赋问2"), world_links::Text("金币提示升级天赋答2"));
    });
}

}  // namespace ff
