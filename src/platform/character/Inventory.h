#pragma once
/// An inventory: a row of item slots on an entity, known by its name (the entity's name unless
/// `inventoryName` is set; the player's weapons are the one named "WeaponInventory"). Each slot
/// owns its item or holds none. Items picked into a named inventory arrive through the
/// `InventoryPickEvent` of the engine's event bus, which the inventory of that name hears.
#include <memory>
#include <string>
#include <vector>

#include "platform/character/InventoryItem.h"
#include "platform/core/Component.h"

namespace ff {

class Scene;

/// An item picked into the inventory named `targetInventoryName`, `quantity` units of it.
struct InventoryPickEvent {
    const InventoryItem* item = nullptr;  // a definition or another's item; copied on arrival
    std::string targetInventoryName;
    int quantity = 0;
};

class Inventory : public Component {
public:
    /// Empty: the entity's name.
    std::string inventoryName;
    int numberOfSlots = 3;

    const std::string& Name() const;

    int SlotCount() const { return int(content_.size()); }
    /// The item of slot `i`, or null (also out of range). May be a "null" item (quantity 0).
    InventoryItem* Slot(int i) const;
    bool IsSlotEmpty(int i) const { return InventoryItem::IsNull(Slot(i)); }

    /// A copy of `item` with `quantity` units into the first empty slot; -1 (nothing changed)
    /// when every slot is taken. Returns the slot.
    int AddItem(const InventoryItem& item, int quantity);
    /// Puts a copy of `item` with `quantity` units into slot `i`, replacing what was there.
    bool SetItem(int i, const InventoryItem& item, int quantity);
    /// One unit less; at 0 or below the quantity is 0 and the slot counts as empty. False when
    /// the slot holds nothing.
    bool RemoveOne(int i);
    /// Clears the slot.
    void DestroyItem(int i);

    /// The live inventory of that name in the scene, or null.
    static Inventory* Find(Scene& scene, std::string_view name);

    void Awake() override;

private:
    void EnsureSlots();
    std::vector<std::unique_ptr<InventoryItem>> content_;
};

}  // namespace ff
