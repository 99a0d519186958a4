/*
 * Fills the armour line whenever it is enabled: reads one slot of the scene's "ArmorInventory" and
 * writes into those references that are set.
 */
#include "menus/MenuItemArmor.h"

#include "foundation/LanguageDataManager.h"
#include "menus/MenuItemWeapon.h"
#include "platform/character/Inventory.h"
#include "platform/character/InventoryItem.h"
#include "platform/core/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace ff {

void MenuItemArmor::OnEnable() {
    Inventory* inventory = Inventory::Find(*scene(), "ArmorInventory");
    // Only the upper end is tested, so `index` must not be negative.
    const InventoryItem* item = inventory && index < inventory->SlotCount() ? inventory->Slot(index) : nullptr;
    if (!item || item->itemClass != ItemClasses::Armor || item->itemID.empty()) return;
    if (Image* i = icon.get()) i->SetSprite(item->icon);
    if (Text* t = countText.get()) t->text = MenuItemWeapon::CountText(item->quantity);
    // Without a language table the item id stands in for the name.
    LanguageDataManager* l = LanguageDataManager::Instance.get();
    if (Text* t = nameText.get()) t->text = l ? l->GetContent(item->itemID) : item->itemID;
}

}  // namespace ff
