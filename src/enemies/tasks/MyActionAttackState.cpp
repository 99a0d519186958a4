/*
 * Writes the phase from port `state` into the enemy's attack-phase component, at waking and again
 * at each start.
 */
#include "enemies/tasks/MyActionAttackState.h"

namespace ff {

void MyActionAttackState::OnAwake() {
    Entity* e = entity();
    if (!e) return;
    if (auto* s = e->GetComponent<MyCharacterAttackState>()) {
        attackState_ = s;
        s->ChangeState(GetInput<MyCharacterAttackState::States>("state"));
    } else {
        // The port is not read on this path, so the phase it names is first applied by OnStart.
        attackState_ = e->AddComponent<MyCharacterAttackState>();  // starts Ready
    }
}

void MyActionAttackState::OnStart() {
    if (!attackState_) attackState_ = GetComponent<MyCharacterAttackState>();
    if (MyCharacterAttackState* s = attackState_.get()) s->ChangeState(GetInput<MyCharacterAttackState::States>("state"));
}

}  // namespace ff
