#pragma once
/// Shows one of several pictures on its entity's sprite renderer, drawn from the shared random
/// source whenever it is enabled, so a room's scenery varies (and, re-seeded per room, is the
/// same for the same seed).
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/Sprite.h"

namespace ff {

class SpriteRandom : public Component {
public:
    /// The pictures (owned by the sprite library).
    std::vector<const Sprite*> sprites;

    void OnEnable() override;
};

}  // namespace ff
