#include "combat/MyProjectile.h"

#include "platform/core/Entity.h"
#include "player/MyCharacterSkillData.h"

namespace ff {

float MyProjectile::MovementMultiplier() const {
    Entity* o = owner();
    return o && o->CompareTag("Enemy") && MyCharacterSkillData::时间项链技能() ? 0.5f : 1.f;
}

}  // namespace ff
