#pragma once
/// The player's walking: the framework movement with the lightness talent on top. Reading
/// `MovementSpeed` gives the stored base speed + 0.4 × `MyCharacterSkillData::轻盈()`, read
/// afresh each time so a talent bought takes effect at once; writing it stores the base speed.
#include "platform/character/CharacterMovement.h"

namespace ff {

class MyCharacterMovement : public CharacterMovement {
public:
    static constexpr float kSpeedPerLightness = 0.4f;

    float MovementSpeed() const override;
    void SetMovementSpeed(float speed) override { baseSpeed_ = speed; }
    float baseSpeed() const { return baseSpeed_; }

private:
    float baseSpeed_ = 5.f;
};

}  // namespace ff
