/*
 * Makes sure the enemy carries an attack-phase component from waking on, then compares that
 * component's current phase with the `state` port on each update.
 */
#include "enemies/tasks/MyConditionalAttackState.h"

namespace ff {

void MyConditionalAttackState::OnAwake() {
    Entity* e = entity();
    if (!e) return;
    attackState_ = e->GetComponent<MyCharacterAttackState>();
    if (attackState_) return;
    if (auto* s = e->AddComponent<MyCharacterAttackState>()) {
        attackState_ = s;
        s->Init(MyCharacterAttackState::States::Ready);
    }
}

BehaviorStatus MyConditionalAttackState::OnUpdate() {
    // Looks again while the reference is empty, so a component added after waking is still picked
    // up.
    if (!attackState_) attackState_ = GetComponent<MyCharacterAttackState>();
    const MyCharacterAttackState* s = attackState_.get();
    return s && s->CurrentState() == GetInput<MyCharacterAttackState::States>("state") ? BehaviorStatus::Success
                                                                                       : BehaviorStatus::Failure;
}

}  // namespace ff
