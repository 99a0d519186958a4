/*
 * Polls the animator's progress every frame; when the animator sits on a child, that child is
 * destroyed and this component's entity stays.
 */
#include "combat/HitAnimBehavior.h"

#include "platform/core/Entity.h"
#include "platform/core/Scene.h"
#include "platform/render/Animator.h"

namespace ff {

void HitAnimBehavior::Start() {
    if (!animator) animator = entity()->GetComponentInChildren<Animator>(true);
}

void HitAnimBehavior::Update() {
    Animator* a = animator.get();
    if (a && a->normalizedTime() > 1.f) scene()->Destroy(a->entity());
}

}  // namespace ff
