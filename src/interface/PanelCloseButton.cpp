/*
 * Awake hooks Close to the Button on the same entity, if there is one; Close then deactivates the
 * chosen entity.
 */
#include "interface/PanelCloseButton.h"

#include "platform/core/Entity.h"
#include "platform/ui/Button.h"

namespace ff {

void PanelCloseButton::Awake() {
    if (auto* button = GetComponent<Button>()) button->onClick.AddListener([this] { Close(); }, this);
}

void PanelCloseButton::Close() {
    Entity* target = panel ? panel.get() : entity()->parent();
    if (target) target->SetActive(false);
}

}  // namespace ff
