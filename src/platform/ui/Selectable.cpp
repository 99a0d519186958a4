/*
 * Decides whether a widget reacts and recolours its target graphic to match, swapping an image's
 * sprite while pressed. The look is reapplied on late update, so flags and colours written
 * straight to the fields still show.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/Entity.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

namespace ff {

bool Selectable::IsInteractable() const {
    if (!interactable) return false;
    for (const Entity* e = entity(); e; e = e->parent()) {
        if (auto* g = e->GetComponent<CanvasGroup>()) {
            if (!g->interactable) return false;
            // This group's own flag has already been checked; only the groups above it are
            // skipped.
            if (g->ignoreParentGroups) break;
        }
    }
    return true;
}

Graphic* Selectable::Target() const {
    if (Graphic* g = targetGraphic.get()) return g;
    return GetComponent<Graphic>();
}

void Selectable::ApplyLook() {
    Graphic* g = Target();
    if (!g) return;
    bool on = IsInteractable();
    g->tint = !on ? disabledColor : (pressed_ ? pressedColor : normalColor);
    auto* img = dynamic_cast<Image*>(g);
    if (!img) return;
    bool wantSwap = on && pressed_ && pressedSprite;
    if (wantSwap && !swapped_) {
        // Saved once per press: `swapped_` keeps later frames from storing the pressed sprite as
        // the normal one.
        normalSprite_ = img->sprite;
        img->sprite = pressedSprite;
        swapped_ = true;
    } else if (!wantSwap && swapped_) {
        if (img->sprite == pressedSprite) img->sprite = normalSprite_;  // unless the game changed it meanwhile
        swapped_ = false;
    }
}

}  // namespace ff
