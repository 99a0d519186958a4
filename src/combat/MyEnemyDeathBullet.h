#pragma once
/// The celebration of a boss's death: a comment barrage, the floor-cleared achievements and a
/// cheer. On the last floor it waits for the final room to be cleared. Put on a boss's template,
/// it celebrates that boss's death: it listens to the health of its own entity from the start.
/// A last-floor boss that dies while others still stand celebrates when the last of them falls
/// (otherwise killing the boss first would lose the final floor's achievements).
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

    void Start() override;
    void Update() override;

private:
    bool waitingForClear_ = false;  // its boss died first on the last floor
};

}  // namespace ff
