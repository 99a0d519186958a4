#pragma once
/// The game's achievement tracker: the run's hit counters per floor, display copies of the
/// lifetime counters, the settlement of play time into `PlayerDataUtility::游戏总时间`, and every
/// unlock rule of the game (floor clears by difficulty with and without a hit, deaths, kills,
/// First Blood, play hours, coin totals). A single component of the game scene, reached through
/// `Instance`.
///
/// Settling adds the scene time (scaled game time since the scene loaded, which stands still at
/// time scale 0) gone by since the last settlement, whose mark `游戏管理器` keeps; the mark moves
/// forward each time, so settlements in any number add each second of play once.
///
/// The unlock step: the achievement is looked up in the framework's list; a missing or already
/// unlocked one does nothing; otherwise it is unlocked (saved, announced) and leaves a claimable
/// award worth its points in `AwardDataManager`, described by its announcement text.
///
/// The display copies are refreshed every frame from `PlayerDataUtility`, which keeps those two
/// counters in memory once read (writes go through to the store), so no frame deciphers a setting.
#include <optional>
#include <string>
#include <vector>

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

    /// Adds the play time since the last settlement to the lifetime total and checks the hour
    /// achievements. Without a `游戏管理器` in the scene there is no mark to settle against, and
    /// nothing is added.
    void 结算游戏时间();
    /// A floor's boss fell: the floor-clear achievement of the run's difficulty, and the no-hit
    /// one when the floor (on floor 4: the whole run) was played without a hit.
    void 解锁通关(int level);
    /// One more death; "第N次死亡" when the list holds it.
    void 解锁死亡();
    /// One more kill; "击杀N只怪物" when the list holds it.
    void 解锁杀怪数量();
    /// The coin achievements reached by a new lifetime coin total.
    void CheckCoinTotal(int total);

    /// The unlock step; the points when the achievement was newly unlocked. Without `award` no
    /// award is added (for callers that add their own, with their own text).
    std::optional<int> Unlock(const std::string& id, bool award = true);

    /// Identifiers unlocked since the game scene started, in order.
    const std::vector<std::string>& UnlockedThisRun() const { return unlockedThisRun_; }

    /// The identifier of a floor clear (`noHit`: of a clear without a hit), "" for another floor.
    static std::string FloorClearId(int level, int difficulty, bool noHit);

    void Awake() override;
    void Update() override;

private:
    static void 解锁累计游戏时间(float 总时间, int 小时数);

    std::vector<std::string> unlockedThisRun_;
};

}  // namespace ff
