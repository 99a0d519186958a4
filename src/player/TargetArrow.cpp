/*
 * Switches the marker entity on or off and reports its own active flag; without a marker, nothing
 * happens and it counts as hidden.
 */
#include "player/TargetArrow.h"

#include "platform/core/Entity.h"

namespace ff {

void TargetArrow::ArrowShow() {
    if (Entity* e = ArrowCanvas.get()) e->SetActive(true);
}

void TargetArrow::ArrowHide() {
    if (Entity* e = ArrowCanvas.get()) e->SetActive(false);
}

bool TargetArrow::IsShown() const {
    Entity* e = ArrowCanvas.get();
    return e && e->activeSelf();
}

}  // namespace ff
