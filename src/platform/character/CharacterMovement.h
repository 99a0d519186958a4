#pragma once
/// The walking ability: turns a movement input (a vector of length at most 1) into the
/// controller's velocity, `MovementSpeed()` × `movementSpeedMultiplier` units per second. A
/// player character takes the input from its input manager's primary movement every frame; an
/// AI character (or one with `scriptDrivenInput`) is steered through `SetMovement`. The speed is
/// a virtual property so the game can derive it from talents; at initialisation it is set to
/// `walkSpeed`. While the time necklace runs, enemies walk slower (`EnemySlowdown`). It sets the animator's "Moving" bool where the controller has one.
#include "platform/character/CharacterAbility.h"
#include "platform/core/Math.h"

namespace ff {

class CharacterMovement : public CharacterAbility {
public:
    /// The base speed, units per second.
    float walkSpeed = 5.f;
    float movementSpeedMultiplier = 1.f;
    /// Take the input from SetMovement even on a player character.
    bool scriptDrivenInput = false;

    virtual float MovementSpeed() const { return movementSpeed_; }
    virtual void SetMovementSpeed(float speed) { movementSpeed_ = speed; }

    /// The input to walk by, each axis in [-1, 1]; longer vectors are cut to length 1.
    void SetMovement(Vec2 input) { input_ = input; }
    void SetHorizontalMovement(float x) { input_.x = x; }
    void SetVerticalMovement(float y) { input_.y = y; }
    Vec2 movementInput() const { return input_; }

    void Initialization() override;
    void HandleInput() override;
    void ProcessAbility() override;
    void ResetAbility() override;

private:
    void SetMoving(bool moving);

    float movementSpeed_ = 5.f;
    Vec2 input_;
    bool moving_ = false;
};

}  // namespace ff
