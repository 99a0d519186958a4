/*
 * Turns the stored input into a controller velocity, a movement state and an animator flag.
 * HandleInput or the steering setters write input_, and ProcessAbility reads it afterwards. The
 * value persists, so a steered character keeps walking by its last input until that is changed or
 * reset.
 */
#include "platform/character/CharacterMovement.h"

#include "platform/character/Character.h"
#include "platform/character/EnemySlowdown.h"
#include "platform/character/InputManager.h"
#include "platform/character/TopDownController2D.h"
#include "platform/render/Animator.h"

namespace ff {

void CharacterMovement::Initialization() {
    CharacterAbility::Initialization();
    // Goes through the virtual setter, so an override receives the starting speed too.
    SetMovementSpeed(walkSpeed);
}

void CharacterMovement::HandleInput() {
    if (scriptDrivenInput) return;
    if (InputManager* im = inputManager()) input_ = im->PrimaryMovement();
}

void CharacterMovement::ProcessAbility() {
    TopDownController2D* c = controller();
    Character* ch = character();
    if (!c || !ch) return;
    // The dash owns the controller while it lasts.
    if (ch->movementState() == CharacterMovementStates::Dashing) return;
    if (!AbilityAuthorized()) {
        if (ch->condition() == CharacterConditions::Normal) c->SetMovement({});  // others stopped it already
        ch->SetMovementState(CharacterMovementStates::Idle);
        SetMoving(false);
        return;
    }
    Vec2 in = input_;
    // Only long inputs are cut: (1, 1) becomes about (0.71, 0.71), so diagonals are no faster,
    // while (0.5, 0) stays and walks at half speed.
    if (in.SqrLength() > 1.f) in = in.Normalized();
    Vec2 velocity = in * (MovementSpeed() * movementSpeedMultiplier * EnemySlowdown::WalkFactor(*entity()));
    c->SetMovement(velocity);
    bool moving = velocity.SqrLength() > 1e-8f;
    ch->SetMovementState(moving ? CharacterMovementStates::Walking : CharacterMovementStates::Idle);
    SetMoving(moving);
}

void CharacterMovement::ResetAbility() {
    input_ = {};
    if (TopDownController2D* c = controller()) c->SetMovement({});
    SetMoving(false);
}

void CharacterMovement::SetMoving(bool moving) {
    // The animator is told only when the value changes.
    if (moving == moving_) return;
    moving_ = moving;
    if (Animator* a = animator()) a->SetBool("Moving", moving);
}

}  // namespace ff
