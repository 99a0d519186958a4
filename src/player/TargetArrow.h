#pragma once
/// The aim marker over one enemy: the player's auto-aim shows it on the enemy it picks and hides
/// it on the one it leaves; a death hides it. The marker entity belongs to the enemy.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace ff {

class Entity;

class TargetArrow : public Component {
public:
    Ref<Entity> ArrowCanvas;

    void ArrowShow();
    void ArrowHide();
    bool IsShown() const;
};

}  // namespace ff
