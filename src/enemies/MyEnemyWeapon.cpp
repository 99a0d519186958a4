#include "enemies/MyEnemyWeapon.h"

#include <charconv>

#include "foundation/PlayerDataUtility.h"
#include "platform/character/DamageOnTouch.h"
#include "platform/character/ProjectileWeapon.h"
#include "platform/core/Entity.h"

namespace ff {

namespace {

// The shortest text that reads back as the same float.
std::string Number(float v) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

const char* Flag(bool v) { return v ? "True" : "False"; }

// The damage of one shot, read from a clone in the weapon's pool (the clones are copies of the
// projectile template); 0 when the pool holds none.
int ShotDamage(ProjectileWeapon& weapon) {
    ObjectPool& pool = weapon.pool();
    for (int i = 0; i < pool.size(); ++i)
        if (Entity* shot = pool.At(i))
            if (auto* touch = shot->GetComponentInChildren<DamageOnTouch>(true)) return touch->damageCaused;
    return 0;
}

}  // namespace

void MyEnemyWeapon::Awake() {
    if (!PlayerDataUtility::当前地狱模式()) return;
    beforeUseTime *= 0.5f;
    afterUseTime *= 0.5f;
    coolDownTime *= 0.5f;
}

float MyEnemyWeapon::CycleTime(float timeBetweenUses) const {
    return beforeUseTime + timeBetweenUses * float(shootTimesContinue - 1) + afterUseTime + coolDownTime;
}

std::string MyEnemyWeapon::Info(ProjectileWeapon& projectileWeapon) const {
    const float cycle = CycleTime(projectileWeapon.timeBetweenUses);
    // A cycle of no length would read as an infinite damage rate; it shows as none instead.
    const float perSecond = cycle > 0.f ? float(ShotDamage(projectileWeapon)) / cycle : 0.f;
    std::string s;
    s += " 追赶:" + Number(chaseDistance);
    s += " 寻路:" + std::string(Flag(useAStar));
    s += " 看人:" + std::string(Flag(attackWhenSeeTarget));
    s += " 射次:" + std::to_string(shootTimesContinue);
    s += " 攻击移速(倍):" + Number(attackTimeSpeedMultiplier);
    s += " 前摇:" + Number(beforeUseTime);
    s += " 移速:" + Number(beforeUseTimeSpeedMultiplier);
    s += " 后摇:" + Number(afterUseTime);
    s += " 移速:" + Number(afterUseTimeSpeedMultiplier);
    s += " 冷却:" + Number(coolDownTime);
    s += " 移速:" + Number(coolDownTimeSpeedMultiplier);
    s += " 前摇瞄准:" + std::string(Flag(beforeUseAimStop));
    s += "轮时间:" + Number(cycle);
    s += "每秒伤害:" + Number(perSecond);
    s += "*" + std::to_string(shootTimesContinue);
    s += " " + (entity() ? entity()->name() : std::string());
    return s;
}

}  // namespace ff
