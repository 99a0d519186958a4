#pragma once
/// An item of the inventories: what it is (its definition, read from "Items/<id>") and how many
/// a slot holds. Definitions are owned by the `InventoryItems` service; a slot owns its own copy
/// made with `Copy`, so changing a slot's quantity never touches the definition.
#include <memory>
#include <string>

#include "platform/templates/TemplateRef.h"

namespace ff {

struct Sprite;

/// What an item is for; the numbers are those of the item files.
enum class ItemClasses { Neutral = 0, Armor = 1, Weapon = 2, Ammo = 3, HealthBonus = 4 };

struct InventoryItem {
    std::string itemID;
    ItemClasses itemClass = ItemClasses::Neutral;
    /// "atlas:frame" of the icon, and the icon itself (null when the picture is missing).
    std::string iconName;
    const Sprite* icon = nullptr;
    /// The entity that lies on the floor and is picked up ("Pickables/Coin").
    TemplateRef pickable;
    /// Weapons: the weapon the item equips ("Weapons/M_1_1_W"); empty for others.
    TemplateRef weapon;
    /// Health items: the health given.
    int healthBonus = 0;
    /// Armour: seconds between two uses of its skill, before the quick-cooling talent.
    float cooldownTime = 0.f;
    /// Most units one slot holds.
    int maxStackSize = 1;
    int quantity = 1;

    /// A new item with the same description (and quantity).
    std::unique_ptr<InventoryItem> Copy() const { return std::make_unique<InventoryItem>(*this); }

    /// An item counts as none with no item, an empty id or a quantity of 0.
    static bool IsNull(const InventoryItem* item) { return !item || item->itemID.empty() || item->quantity == 0; }

    /// A quantity of 9999 or more is unlimited.
    static constexpr int kUnlimited = 9999;
};

}  // namespace ff
