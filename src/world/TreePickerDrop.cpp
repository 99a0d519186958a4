/*
 * Awake ties PickerSpawn to the entity's death; the flag it sets stops a second drop and lets
 * OnEnable replay a pot's break.
 */
#include "world/TreePickerDrop.h"

#include "platform/character/Health.h"
#include "platform/core/Entity.h"
#include "platform/render/Animator.h"
#include "world/EnemyManager.h"

namespace ff {

void TreePickerDrop::Awake() {
    if (auto* health = GetComponent<Health>()) health->OnDeath(this, [this] { PickerSpawn(); });
}

void TreePickerDrop::OnEnable() {
    if (已死亡 && pickerDataID == "Pot")
        if (auto* animator = entity()->GetComponentInChildren<Animator>(true)) animator->SetTrigger("Death");
}

void TreePickerDrop::PickerSpawn() {
    if (已死亡) return;  // one break, one drop
    // Without an EnemyManager nothing drops, yet the break still counts, so a later call drops
    // nothing either.
    if (EnemyManager* manager = EnemyManager::Instance.get())
        for (const PickerDrop& drop : manager->GetPickers(pickerDataID))
            manager->SpawnDrop(drop, entity()->position(), entity()->parent());
    已死亡 = true;
}

}  // namespace ff
