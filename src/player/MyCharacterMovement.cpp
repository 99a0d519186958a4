/*
 * Adds the talent bonus to the stored speed: base 5 with 3 points gives 6.2.
 */
#include "player/MyCharacterMovement.h"

#include "player/MyCharacterSkillData.h"

namespace ff {

float MyCharacterMovement::MovementSpeed() const {
    return baseSpeed_ + kSpeedPerLightness * float(MyCharacterSkillData::轻盈());
}

}  // namespace ff
