#include "achievements/AchievementManager.h"

#include "achievements/游戏管理器.h"
#include "foundation/PlayerDataUtility.h"
#include "platform/core/Engine.h"

namespace ff {

void AchievementManager::Awake() { Instance = this; }

void AchievementManager::Update() {
    游戏时间 = PlayerDataUtility::游戏总时间();
    杀死怪物数量 = PlayerDataUtility::杀怪数量();
}

void AchievementManager::结算游戏时间() {
    游戏管理器* manager = 游戏管理器::Instance.get();
    if (!manager) return;
    float t = float(time().timeSinceLevelLoad);
    // The difference first: settling again at the same moment adds exactly 0.
    float total = PlayerDataUtility::游戏总时间() + (t - manager->本次已结算游戏时间());
    manager->本次已结算游戏时间(t);
    PlayerDataUtility::游戏总时间(total);
}

}  // namespace ff
