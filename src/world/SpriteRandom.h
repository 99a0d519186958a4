#pragma once
/// Shows one of several pictures on its entity's sprite renderer, drawn from the shared random
/// source whenever it is enabled, so a room's scenery varies (and, re-seeded per room, is the
/// same for the same seed). Scenery that animates names one animator controller per picture,
/// so the animation (a pot breaking) shows the variant drawn.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/Sprite.h"

namespace ff {

class SpriteRandom : public Component {
public:
    /// The pictures (owned by the sprite library).
    std::vector<const Sprite*> sprites;
    /// Optional: the controller (resource path) of the animator for each picture.
    std::vector<std::string> controllers;

    void OnEnable() override;
};

}  // namespace ff
