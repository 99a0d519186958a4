#include "platform/character/CharacterDash2D.h"

#include "platform/character/Character.h"
#include "platform/character/InputManager.h"
#include "platform/character/TopDownController2D.h"

namespace ff {

void CharacterDash2D::Initialization() {
    CharacterAbility::Initialization();
    cooldown.Initialization();
}

void CharacterDash2D::HandleInput() {
    InputManager* im = inputManager();
    if (im && im->DashButton().IsDown()) DashStart();
}

void CharacterDash2D::DashStart() {
    Character* ch = character();
    TopDownController2D* c = controller();
    if (dashing_ || !ch || !c || !AbilityAuthorized() || dashDuration <= 0.f) return;
    if (!cooldown.Start()) return;
    // Along the input when there is one, else the way the character last went.
    Vec2 way = c->currentMovement();
    if (InputManager* im = inputManager(); im && im->PrimaryMovement().SqrLength() > 1e-6f) way = im->PrimaryMovement();
    direction_ = way.SqrLength() > 1e-6f ? way.Normalized() : c->lastDirection();
    dashing_ = true;
    elapsed_ = 0.f;
    ch->SetMovementState(CharacterMovementStates::Dashing);
    c->SetMovement(direction_ * (dashDistance / dashDuration));
    PlayAbilityStartSfx();
}

void CharacterDash2D::DashStop() {
    if (!dashing_) return;
    dashing_ = false;
    cooldown.Stop();
    // At rest at once, so a dash ends on the same step whatever order the components run in.
    if (TopDownController2D* c = controller()) c->Stop();
    if (Character* ch = character(); ch && ch->movementState() == CharacterMovementStates::Dashing)
        ch->SetMovementState(CharacterMovementStates::Idle);
    PlayAbilityStopSfx();
}

void CharacterDash2D::FixedUpdate() {
    if (!dashing_) return;
    // A frozen or dead character ends its dash where it stands.
    if (Character* ch = character(); !ch || ch->condition() != CharacterConditions::Normal) {
        DashStop();
        return;
    }
    if (elapsed_ >= dashDuration - 1e-5f) {
        DashStop();
        return;
    }
    elapsed_ += time().fixedDeltaTime;
}

void CharacterDash2D::ProcessAbility() {
    cooldown.Update(time().deltaTime);
    UpdateDashBar();
}

void CharacterDash2D::ResetAbility() { DashStop(); }

void CharacterDash2D::OnDisable() { DashStop(); }

}  // namespace ff
