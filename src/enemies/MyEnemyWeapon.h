#pragma once
/// The figures of an enemy weapon: how far its holder chases, whether it finds paths, whether it
/// fires only with a clear line, how many shots a firing phase fires, how long the wind-up,
/// recovery and cooldown last and how fast the holder moves in each phase. It sits on the
/// weapon's template beside the framework weapon; the enemy's tree copies the figures of the
/// weapon in hand into its variables when the weapon changes. In hell mode a created weapon's
/// three times are halved.
#include <string>

#include "platform/core/Component.h"

namespace ff {

class ProjectileWeapon;

class MyEnemyWeapon : public Component {
public:
    float chaseDistance = 8.f;
    bool useAStar = false;
    bool attackWhenSeeTarget = false;
    int shootTimesContinue = 1;
    float beforeUseTime = 0.5f;
    float afterUseTime = 0.5f;
    float coolDownTime = 1.f;
    float beforeUseTimeSpeedMultiplier = 0.f;
    float attackTimeSpeedMultiplier = 0.f;
    float afterUseTimeSpeedMultiplier = 0.5f;
    float coolDownTimeSpeedMultiplier = 1.f;
    bool beforeUseAimStop = false;

    /// One line for tuning: every figure, the length of one attack cycle with `projectileWeapon`'s
    /// time between uses, the damage per second of its projectile, the shots and this entity's name.
    std::string Info(ProjectileWeapon& projectileWeapon) const;
    /// beforeUseTime + time between uses × (shots − 1) + afterUseTime + coolDownTime.
    float CycleTime(float timeBetweenUses) const;

    void Awake() override;
};

}  // namespace ff
