/*
 * Shows a rising text for what was gained and then runs the platform's pick step. Subclasses
 * extend Pick and use ItemName for their labels.
 */
#include "inventory/MyPickableItem.h"

#include "combat/PickupText.h"
#include "foundation/LanguageDataManager.h"
#include "platform/character/ItemPicker.h"
#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/templates/Templates.h"

namespace ff {

std::string MyPickableItem::ItemName() const {
    const ItemPicker* p = picker();
    const std::string id = p ? p->itemID : std::string();
    auto* lang = LanguageDataManager::Instance.get();
    return lang ? lang->GetContent(id) : id;
}

void MyPickableItem::Pick(Entity* picker) {
    Templates& templates = engine().Service<Templates>();
    Templates::Options options;
    options.parent = entity()->parent();
    options.position = entity()->position();
    // Clears the rotation, so the text stands upright whatever its parent's rotation.
    options.configure = [](Entity& root) { root.SetRotation(0.f); };
    Entity* canvas = templates.Instantiate(PickupText::kTemplate, options);
    PickupText* text = canvas ? canvas->GetComponent<PickupText>() : nullptr;
    const ItemPicker* itemPicker = this->picker();
    // Without the template or its text component the pick still goes ahead.
    if (text) {
        const int quantity = itemPicker ? itemPicker->quantity : 0;
        // A quantity of zero or less reads as 1. A null itemPicker also ends here, since its
        // quantity counts as 0, so the branches below may use the pointer.
        if (quantity <= 0)
            text->ShowPickup(ItemName(), 1);
        else if (itemPicker->itemID == "Coin")
            text->ShowPickup("", quantity, kCoinColor, nullptr);
        else
            text->ShowPickup(ItemName(), quantity);
    }
    PickableItem::Pick(picker);
}

}  // namespace ff
