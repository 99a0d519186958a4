/*
 * Draws one index per enable for both picture and controller, so the two lists must share their
 * order.
 */
#include "world/SpriteRandom.h"

#include "platform/core/Entity.h"
#include "platform/core/Random.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"

namespace ff {

void SpriteRandom::OnEnable() {
    if (sprites.empty()) return;
    int i = Random::Range(0, int(sprites.size()));
    if (auto* r = GetComponent<SpriteRenderer>()) r->sprite = sprites[size_t(i)];
    // A missing or empty entry leaves the animator's controller alone.
    if (size_t(i) < controllers.size() && !controllers[size_t(i)].empty())
        if (auto* a = GetComponent<Animator>()) a->SetController(controllers[size_t(i)]);
}

}  // namespace ff
