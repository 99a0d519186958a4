/*
 * Opens the chest once: the flag is set before the trigger and contents step, so a repeated call
 * returns at once.
 */
#include "platform/character/InventoryEngineChest.h"

#include "platform/core/Entity.h"
#include "platform/render/Animator.h"

namespace ff {

void InventoryEngineChest::OpenChest() {
    if (opened) return;
    opened = true;
    if (auto* animator = entity()->GetComponentInChildren<Animator>(true)) animator->SetTrigger("OpenChest");
    PickChestContents();
}

}  // namespace ff
