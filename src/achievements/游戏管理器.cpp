/*
 * Passes pause, focus loss and quit on to the achievement manager's `结算游戏时间`, and does nothing
 * while that manager is absent.
 */
#include "achievements/游戏管理器.h"

#include "achievements/AchievementManager.h"

namespace ff {

// The last one to wake takes over `Instance`.
void 游戏管理器::Awake() { Instance = this; }

void 游戏管理器::Settle() {
    if (AchievementManager* a = AchievementManager::Instance.get()) a->结算游戏时间();
}

void 游戏管理器::OnApplicationPause(bool paused) {
    if (paused) Settle();
}

void 游戏管理器::OnApplicationFocus(bool focused) {
    if (!focused) Settle();
}

void 游戏管理器::OnApplicationQuit() { Settle(); }

}  // namespace ff
