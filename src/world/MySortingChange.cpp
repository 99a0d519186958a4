/*
 * Finds the sprite renderer at creation and subscribes to the animator beside it; a clip event
 * whose name matches `kEventName` then applies the layer and order as they stand at that moment.
 */
#include "world/MySortingChange.h"

#include "platform/core/Entity.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"

namespace ff {

void MySortingChange::Awake() {
    if (!gfx) gfx = GetComponent<SpriteRenderer>();
    if (auto* animator = GetComponent<Animator>())
        animator->Listen(this, [this](const AnimatorEvent& e) {
            if (e.kind == AnimatorEvent::Kind::ClipEvent && e.name == kEventName) ChangeToTarget();
        });
}

void MySortingChange::ChangeToTarget() {
    if (!gfx) return;
    gfx->SetSortingLayerName(layerName);
    gfx->SetSortingOrder(order);
}

}  // namespace ff
