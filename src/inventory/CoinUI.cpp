/*
 * Compares the coin total's text with the label every frame and writes only when they differ.
 */
#include "inventory/CoinUI.h"

#include <string>

#include "foundation/PlayerDataUtility.h"
#include "platform/ui/Text.h"

namespace ff {

void CoinUI::Update() {
    if (Text* t = coinText.get()) {
        std::string shown = std::to_string(PlayerDataUtility::Coin());
        if (t->text != shown) t->text = std::move(shown);
    }
}

}  // namespace ff
