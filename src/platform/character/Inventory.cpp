/*
 * Keeps a row of item copies whose length follows `numberOfSlots`. A pick event aimed at this
 * inventory's name becomes an `AddItem`, which finds the first empty slot and leaves the copying
 * to `SetItem`. Both fit the row to the slot count first, so a changed count takes effect at the
 * next add or set.
 */
#include "platform/character/Inventory.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/core/Scene.h"

namespace ff {

const std::string& Inventory::Name() const { return inventoryName.empty() ? entity()->name() : inventoryName; }

void Inventory::EnsureSlots() {
    // Shrinking destroys the items in the slots cut off; a negative count is taken as 0.
    if (int(content_.size()) != std::max(numberOfSlots, 0)) content_.resize(size_t(std::max(numberOfSlots, 0)));
}

void Inventory::Awake() {
    EnsureSlots();
    engine().events().Listen<InventoryPickEvent>(this, [this](const InventoryPickEvent& e) {
        if (e.item && e.targetInventoryName == Name()) AddItem(*e.item, e.quantity);
    });
}

InventoryItem* Inventory::Slot(int i) const {
    if (i < 0 || i >= int(content_.size())) return nullptr;
    return content_[size_t(i)].get();
}

int Inventory::AddItem(const InventoryItem& item, int quantity) {
    EnsureSlots();
    for (int i = 0; i < int(content_.size()); ++i)
        if (IsSlotEmpty(i)) {
            SetItem(i, item, quantity);
            return i;
        }
    return -1;
}

bool Inventory::SetItem(int i, const InventoryItem& item, int quantity) {
    EnsureSlots();
    if (i < 0 || i >= int(content_.size())) return false;
    // The copy is complete before the old item is released, so `item` may be the one already in
    // this slot.
    content_[size_t(i)] = item.Copy();
    content_[size_t(i)]->quantity = quantity;
    return true;
}

bool Inventory::RemoveOne(int i) {
    InventoryItem* item = Slot(i);
    if (InventoryItem::IsNull(item)) return false;
    // The item stays in place at quantity 0, and `AddItem` may then overwrite it.
    item->quantity = std::max(item->quantity - 1, 0);
    return true;
}

void Inventory::DestroyItem(int i) {
    if (i >= 0 && i < int(content_.size())) content_[size_t(i)].reset();
}

Inventory* Inventory::Find(Scene& scene, std::string_view name) {
    for (Inventory* inv : scene.FindObjectsOfType<Inventory>())
        if (inv->Name() == name) return inv;
    return nullptr;
}

}  // namespace ff
