#pragma once
/// The game's achievement tracker: the run's hit counters per floor, display copies of the
/// lifetime counters, and the settlement of play time into `PlayerDataUtility::游戏总时间`.
/// A single component of the game scene, reached through `Instance`.
///
/// Settling adds the scene time (scaled game time since the scene loaded, which stands still at
/// time scale 0) gone by since the last settlement, whose mark `游戏管理器` keeps; the mark moves
/// forward each time, so settlements in any number add each second of play once.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace ff {

class AchievementManager : public Component {
public:
    static inline Ref<AchievementManager> Instance;

    int 第一层受击次数 = 0;
    int 第二层受击次数 = 0;
    int 第三层受击次数 = 0;
    int 第四层受击次数 = 0;
    /// Copy of `PlayerDataUtility::游戏总时间`, refreshed every frame, for display.
    float 游戏时间 = 0.f;
    /// Copy of `PlayerDataUtility::杀怪数量`, refreshed every frame, for display.
    int 杀死怪物数量 = 0;

    /// Adds the play time since the last settlement to the lifetime total. Without a
    /// `游戏管理器` in the scene there is no mark to settle against, and nothing is added.
    void 结算游戏时间();

    void Awake() override;
    void Update() override;
};

}  // namespace ff
