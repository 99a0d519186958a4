/*
 * Splits touches by item class: health items heal the toucher directly, the rest go through the
 * base picker.
 */
#include "inventory/HealthItemPicker.h"

#include "platform/character/Health.h"
#include "platform/character/InventoryItem.h"
#include "platform/core/Entity.h"
#include "platform/physics/Collider2D.h"

namespace ff {

void HealthItemPicker::OnPlayerTouch(Collider2D& other) {
    const InventoryItem* item = Item();
    if (!item || item->itemClass != ItemClasses::HealthBonus) {
        ItemPicker::OnPlayerTouch(other);
        return;
    }
    // Health may sit on a parent of the touching collider's entity.
    if (auto* health = other.entity()->GetComponentInParent<Health>()) health->GetHealth(item->healthBonus, entity());
}

}  // namespace ff
