#pragma once
/// Moves a sprite to another sorting layer and order when an animation says so (a pot that falls
/// apart and ends up under the player's feet): `ChangeToTarget`, called by the clip event
/// "ChangeToTarget" of the animator on this entity, or by code.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace ff {

class SpriteRenderer;

class MySortingChange : public Component {
public:
    static constexpr const char* kEventName = "ChangeToTarget";

    std::string layerName = "Default";
    int order = 0;
    /// The renderer to move; the one on this entity when none.
    Ref<SpriteRenderer> gfx;

    void ChangeToTarget();

    void Awake() override;
};

}  // namespace ff
