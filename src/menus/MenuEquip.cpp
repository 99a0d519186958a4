/*
 * Decides which equipment lines a menu shows each time it is enabled. Weapon lines follow the
 * weapon inventory's slots by index, the armour line follows the first armour slot, and the hint
 * appears when no line was shown. The player's health is looked up first, since a dead player's
 * weapons are not listed.
 */
#include "menus/MenuEquip.h"

#include "combat/MyHealth.h"
#include "platform/character/Inventory.h"
#include "platform/character/InventoryItem.h"
#include "platform/core/Entity.h"
#include "platform/core/Scene.h"

namespace ff {

MyHealth* MenuEquip::Player() {
    // Looked up again only while the reference is empty.
    if (!playerHP)
        if (Entity* p = scene()->FindWithTag("Player")) playerHP = p->GetComponent<MyHealth>();
    return playerHP.get();
}

void MenuEquip::Start() { Player(); }

void MenuEquip::OnEnable() {
    bool any = false;
    MyHealth* hp = Player();
    const bool dead = hp && hp->currentHealth <= 0;
    Inventory* weapons = Inventory::Find(*scene(), "WeaponInventory");
    for (size_t i = 0; i < menuItemWeapons.size(); ++i) {
        Entity* line = menuItemWeapons[i].get();
        if (!line) continue;
        // A line beyond the slot count counts as empty: with three slots, a fourth line is hidden.
        const InventoryItem* item = weapons && int(i) < weapons->SlotCount() ? weapons->Slot(int(i)) : nullptr;
        const bool show = !dead && item && item->quantity != 0;
        line->SetActive(show);
        any |= show;
    }
    if (!dead) {
        Inventory* armour = Inventory::Find(*scene(), "ArmorInventory");
        const InventoryItem* item = armour && armour->SlotCount() > 0 ? armour->Slot(0) : nullptr;
        const bool show = item && item->quantity != 0;
        if (Entity* line = menuItemArmor.get()) line->SetActive(show);
        any |= show;
    }
    if (Entity* hint = emptyHint.get()) hint->SetActive(!any);
}

}  // namespace ff
