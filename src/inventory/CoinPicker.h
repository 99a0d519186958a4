#pragma once
/// A coin on the floor: its pick step adds its quantity to the player's coins and lifetime total
/// instead of to an inventory, and the first coin ever picked decides the talent reminder (shown
/// 1 s later when the player then owns more than 200 coins; never otherwise). The floating text
/// and the coin's removal come from the pickable on the same entity.
#include "platform/character/ItemPicker.h"

namespace ff {

class CoinPicker : public ItemPicker {
public:
    static constexpr const char* kHintKey = "HintUpgrade";
    static constexpr int kHintCoins = 200;
    static constexpr float kHintDelay = 1.f;

    void Pick(const std::string& targetInventory) override;

    /// The two-step reminder that coins buy talents.
    static void ShowUpgradeHint();
};

}  // namespace ff
