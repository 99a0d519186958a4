#include "world/AnimationAutoToggle.h"

#include "platform/core/Entity.h"
#include "platform/core/Scene.h"
#include "platform/render/Animator.h"

namespace ff {

void AnimationAutoToggle::Awake() {
    if (!animator) animator = GetComponent<Animator>();
    player = scene()->FindWithTag("Player");
}

void AnimationAutoToggle::Update() {
    // Rooms may be built before the player exists; look again until it does.
    if (!player) player = scene()->FindWithTag("Player");
    if (!player || !animator) return;
    animator->SetEnabled(Vec2::Distance(position_.Of(*entity()), player->position()) < distanceToPlayer);
}

}  // namespace ff
