/*
 * Copies the current weapon slot's ammunition text into its own label each frame, and clears that
 * label when no slot is current.
 */
#include "inventory/BulletUI.h"

#include "inventory/MyWeaponButton.h"
#include "platform/ui/Text.h"

namespace ff {

std::string BulletUI::CountLabel(int count) {
    if (count == 0) return {};
    if (count == 9999) return "∞";
    return std::to_string(count);
}

void BulletUI::Awake() { Instance = this; }

void BulletUI::OnDestroy() {
    // A newer counter that has taken over Instance keeps it.
    if (Instance.get() == this) Instance.reset();
}

void BulletUI::ShowCount(int count) {
    if (Text* t = countText.get()) t->text = CountLabel(count);
}

std::optional<std::string> BulletUI::ActiveSlotLabel() const {
    MyWeaponButton* slot = MyWeaponButton::Current();
    if (!slot) return std::nullopt;
    Text* label = slot->ammoCountText.get();
    // A slot without a label still counts as active and shows empty text.
    return label ? label->text : std::string();
}

void BulletUI::Update() {
    if (auto label = ActiveSlotLabel()) {
        if (Text* t = countText.get()) t->text = *label;
    } else {
        ShowCount(0);
    }
}

}  // namespace ff
