#pragma once
/// Runs an animation (a swaying tree, a torch) only while the player is near, so a room full of
/// scenery animates only where someone can see it.
#include "platform/core/PositionCache.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace ff {

class Entity;
class Animator;

class AnimationAutoToggle : public Component {
public:
    float distanceToPlayer = 20.f;
    /// The animator to switch; the one on this entity when none.
    Ref<Animator> animator;
    /// Found by the tag "Player" at creation, or later once it exists.
    Ref<Entity> player;

    void Awake() override;
    void Update() override;

private:
    PositionCache position_;
};

}  // namespace ff
