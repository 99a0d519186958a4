/*
 * Ties component types and their public fields to the text names under which the template registry
 * knows them. The names are plain strings, so renaming a C++ member leaves the registered name as
 * it was.
 */
#include "platform/character/InventoryFrameworkComponents.h"

#include "platform/character/Inventory.h"
#include "platform/character/InventoryEngineChest.h"
#include "platform/character/ItemPicker.h"
#include "platform/character/PickableItem.h"
#include "platform/templates/ComponentRegistry.h"

namespace ff {

void RegisterInventoryFrameworkComponents(ComponentRegistry& reg) {
    reg.Add<Inventory>("Inventory")
        .Field("inventoryName", &Inventory::inventoryName)
        .Field("numberOfSlots", &Inventory::numberOfSlots);
    // `canPickDelay` and `picked` change while the picker runs, yet are registered too: one that
    // starts with `picked` true ignores touches.
    reg.Add<ItemPicker>("ItemPicker")
        .Field("itemID", &ItemPicker::itemID)
        .Field("quantity", &ItemPicker::quantity)
        .Field("targetInventoryName", &ItemPicker::targetInventoryName)
        .Field("canPickDelay", &ItemPicker::canPickDelay)
        .Field("picked", &ItemPicker::picked);
    reg.Add<PickableItem>("PickableItem")
        .Field("disableColliderOnPick", &PickableItem::disableColliderOnPick)
        .Field("disableModelOnPick", &PickableItem::disableModelOnPick)
        .Field("model", &PickableItem::model)
        .Field("disableObjectOnPick", &PickableItem::disableObjectOnPick)
        .Field("pickSfx", &PickableItem::pickSfx);
    // A chest that starts with `opened` true never runs its animation or contents step.
    reg.Add<InventoryEngineChest>("InventoryEngineChest")
        .Field("pickerSpawn", &InventoryEngineChest::pickerSpawn)
        .Field("opened", &InventoryEngineChest::opened);
}

}  // namespace ff
