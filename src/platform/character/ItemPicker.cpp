/*
 * Runs a floor item from touch to pick. A trigger contact by the tagged player goes through
 * `OnPlayerTouch` to `PickOnTouch`, which filters by class, raises the pick event through `Pick`
 * and then starts the pickable's own flow. Alongside this, each update counts the delay down and
 * switches the trigger colliders when it runs out.
 */
#include "platform/character/ItemPicker.h"

#include "platform/character/Inventory.h"
#include "platform/character/InventoryItems.h"
#include "platform/character/PickableItem.h"
#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider2D.h"

namespace ff {

const InventoryItem* ItemPicker::Item() const {
    // Looks the item up again when the id changed or the last answer was null; the service's cache
    // keeps such repeats cheap.
    if (resolvedID_ != itemID || (!item_ && !itemID.empty())) {
        resolvedID_ = itemID;
        item_ = itemID.empty() ? nullptr : engine().Service<InventoryItems>().Find(itemID);
    }
    return item_;
}

void ItemPicker::Pick(const std::string& targetInventory) {
    const InventoryItem* item = Item();
    if (!item) return;
    engine().events().Raise(InventoryPickEvent{item, targetInventory, quantity});
    picked = true;
}

bool ItemPicker::PickOnTouch(Entity& by) {
    if (picked) return false;
    const InventoryItem* item = Item();
    if (!item || item->itemClass == ItemClasses::Armor || item->itemClass == ItemClasses::Weapon) return false;
    Pick(targetInventoryName);
    // `Pick` is virtual, and an override may decline by leaving `picked` false.
    if (!picked) return false;
    engine().trace().Write("pickup", {{"item", itemID}, {"quantity", quantity}});
    if (auto* pickable = GetComponent<PickableItem>()) pickable->PickItem(&by);
    return true;
}

void ItemPicker::OnEnable() { ApplyDelayGate(); }

void ItemPicker::Update() {
    // May end below 0: 0.05 s at 0.02 s a frame gives 0.03, 0.01, -0.01, so the third update opens
    // the gate.
    if (canPickDelay > 0.f) canPickDelay -= time().deltaTime;
    ApplyDelayGate();
}

void ItemPicker::ApplyDelayGate() {
    // Only the change is applied, so a collider others switched off stays off.
    const bool wait = canPickDelay > 0.f;
    if (wait == gated_) return;
    gated_ = wait;
    for (Collider2D* c : entity()->GetComponents<Collider2D>())
        if (c->isTrigger()) c->SetEnabled(!wait);
}

void ItemPicker::OnTriggerEnter2D(Collider2D& other) {
    if (other.entity() && other.entity()->CompareTag("Player")) OnPlayerTouch(other);
}

void ItemPicker::OnPlayerTouch(Collider2D& other) { PickOnTouch(*other.entity()); }

}  // namespace ff
