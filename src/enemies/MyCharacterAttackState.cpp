/*
 * Reacts to each change of attack phase by setting the animator's wind-up flag and, for wind-up
 * and firing, asking for a spoken line. No phase has an update handler, so all of this happens on
 * entering one. Whichever of Awake and ChangeState runs first builds the machine.
 */
#include "enemies/MyCharacterAttackState.h"

#include "platform/core/Entity.h"
#include "platform/core/Scene.h"
#include "platform/render/Animator.h"

namespace ff {

void MyCharacterAttackState::Awake() {
    Init(States::Ready);
    FindPlayer();
}

void MyCharacterAttackState::Init(States state) {
    // Keeps a phase that was set before Awake: ChangeState(Use) initialises in Use, and the
    // Init(Ready) from Awake then returns here.
    if (initialised_) return;
    initialised_ = true;
    fsm_.Configure(States::Ready).Enter([this] { SetWindUp(false); });
    fsm_.Configure(States::BeforeUse).Enter([this] { BeforeUse_Enter(); });
    fsm_.Configure(States::Use).Enter([this] { Use_Enter(); });
    fsm_.Configure(States::AfterUse).Enter([this] { SetWindUp(false); });
    fsm_.Configure(States::CoolDown).Enter([this] { SetWindUp(false); });
    fsm_.Configure(States::Death).Enter([this] { SetWindUp(false); });
    fsm_.ChangeState(state);
}

void MyCharacterAttackState::ChangeState(States state) {
    if (!initialised_) {
        Init(state);
        return;
    }
    fsm_.ChangeState(state);
}

void MyCharacterAttackState::BeforeUse_Enter() {
    SetWindUp(true);
    if (beforeUseDialogShowed || !entity()) return;
    Entity* p = FindPlayer();
    // A wind-up begun at 10 units or more returns before the flag is set, so a later, closer one
    // can still speak.
    if (!p || Vec2::Distance(p->position(), entity()->position()) >= kBeforeAttackDistance) return;
    if (ShowDialog) ShowDialog(*entity(), kDialogBeforeAttack);
    beforeUseDialogShowed = true;
}

void MyCharacterAttackState::Use_Enter() {
    SetWindUp(false);
    if (ShowDialog && entity()) ShowDialog(*entity(), kDialogAttack);
}

void MyCharacterAttackState::SetWindUp(bool on) {
    if (!entity()) return;
    // The sprite (and its animator) usually sits on a child, which may come after this component.
    if (!animator_) animator_ = entity()->GetComponentInChildren<Animator>(true);
    if (Animator* a = animator_.get()) a->SetBool(kWindUpParameter, on);
}

Entity* MyCharacterAttackState::FindPlayer() {
    if (!player && scene()) player = scene()->FindWithTag("Player");
    return player.get();
}

}  // namespace ff
