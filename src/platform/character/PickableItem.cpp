/*
 * Runs a pick from start to end in one call; the switching off comes last, so the item's collider,
 * model and entity are still untouched by this flow when Pick runs.
 */
#include "platform/character/PickableItem.h"

#include "platform/audio/SoundManager.h"
#include "platform/character/ItemPicker.h"
#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/physics/Collider2D.h"

namespace ff {

ItemPicker* PickableItem::picker() const { return GetComponent<ItemPicker>(); }

void PickableItem::PickItem(Entity* picker) {
    // Stored before the check because CheckIfPickable takes no argument and can reach the picker
    // only through collidingEntity; a refused pick leaves it set.
    colliding_ = picker;
    if (!CheckIfPickable()) return;
    if (!pickSfx.empty()) engine().Service<SoundManager>().PlaySound(pickSfx, entity()->position());
    engine().events().Raise(PickableItemEvent{this, picker});
    Pick(picker);
    if (disableColliderOnPick)
        for (Collider2D* c : entity()->GetComponents<Collider2D>()) c->SetEnabled(false);
    if (disableModelOnPick && model) model->SetActive(false);
    if (disableObjectOnPick) entity()->SetActive(false);
}

}  // namespace ff
