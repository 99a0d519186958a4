/*
 * Finds the player through the remembered lookup and turns its health into a status.
 */
#include "enemies/tasks/MyPlayerIsAlive.h"

#include "platform/character/Health.h"

namespace ff {

BehaviorStatus MyPlayerIsAlive::OnUpdate() {
    Entity* player = player_.Find(entity());
    // Written before the null test, so losing the player also empties `target`.
    SetOutput("target", Ref<Entity>(player));
    if (!player) return BehaviorStatus::Running;
    const Health* h = player->GetComponent<Health>();
    return h && h->currentHealth <= 0 ? BehaviorStatus::Failure : BehaviorStatus::Success;
}

}  // namespace ff
