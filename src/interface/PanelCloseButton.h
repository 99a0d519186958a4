#pragma once
/// Closes a panel (hides its entity) when the button on this entity is clicked; for screens that
/// have nothing to do on closing but go away.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace ff {

class Entity;

class PanelCloseButton : public Component {
public:
    /// The panel to hide; none: the nearest parent entity.
    Ref<Entity> panel;

    void Awake() override;
    void Close();
};

}  // namespace ff
