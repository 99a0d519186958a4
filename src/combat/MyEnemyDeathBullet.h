#pragma once
/// The celebration of a boss's death: a comment barrage, the floor-cleared achievements and a
/// cheer. On the last floor it waits for the final room to be cleared. Wired to the boss's death
/// in its template.
#include <functional>

#include "platform/audio/AudioClipRef.h"
#include "platform/core/Component.h"

namespace ff {

class MyEnemyDeathBullet : public Component {
public:
    /// `AchievementManager.解锁通关(level)`.
    static inline std::function<void(int level)> 解锁通关;

    AudioClipRef 欢呼声;

    /// False when it stopped early (the last floor's room is not cleared yet).
    bool Shoot();
};

}  // namespace ff
