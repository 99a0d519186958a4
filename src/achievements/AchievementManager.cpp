/*
 * Turns what happens in a run (a floor cleared, a death, a kill, coins, play time) into
 * achievement ids and unlocks them through AchievementList. The lasting totals live in
 * PlayerDataUtility, and the fields here mirror them. Ids are put together from text and counts,
 * so an id with no achievement behind it is normal and Unlock passes over it. Awake has to run
 * first, since the coin and play-time checks reach the manager through Instance.
 */
#include "achievements/AchievementManager.h"

#include "achievements/AwardDataManager.h"
#include "achievements/游戏管理器.h"
#include "foundation/GameDifficulty.h"
#include "foundation/LanguageDataManager.h"
#include "foundation/PlayerDataUtility.h"
#include "platform/character/Achievement.h"
#include "platform/character/AchievementList.h"
#include "platform/core/Engine.h"

namespace ff {

void AchievementManager::Awake() {
    Instance = this;
    游戏时间 = PlayerDataUtility::游戏总时间();
    杀死怪物数量 = PlayerDataUtility::杀怪数量();
    engine().events().Listen<AchievementUnlockedEvent>(this, [this](const AchievementUnlockedEvent& e) {
        if (e.achievement) unlockedThisRun_.push_back(e.achievement->AchievementID);
    });
    // Captures nothing and looks Instance up on each call, so a coin change with no manager
    // present does nothing.
    PlayerDataUtility::SetCoinTotalCheck([](int total) {
        if (AchievementManager* a = Instance.get()) a->CheckCoinTotal(total);
    });
}

void AchievementManager::Update() {
    游戏时间 = PlayerDataUtility::游戏总时间();
    杀死怪物数量 = PlayerDataUtility::杀怪数量();
}

// Gives the points only when this call did the unlocking; an unknown id, one already unlocked or a
// refusal by the list gives nullopt and no award.
std::optional<int> AchievementManager::Unlock(const std::string& id, bool award) {
    auto& list = engine().Service<AchievementList>();
    const Achievement* a = list.Find(id);
    if (!a || a->UnlockedStatus) return std::nullopt;
    const int points = a->Points;
    if (!list.Unlock(id)) return std::nullopt;
    if (award)
        if (AwardDataManager* awards = AwardDataManager::Instance.get()) {
            LanguageDataManager* texts = LanguageDataManager::Instance.get();
            awards->AddNewAward(texts ? texts->GetContentAchieve(id) : id, true, points);
        }
    return points;
}

// Level 2 at 困难 without a hit gives "第二层无伤攻克(地狱)"; level 4 at 普通 gives "通关(普通)". Any other level
// or difficulty gives an empty id.
std::string AchievementManager::FloorClearId(int level, int difficulty, bool noHit) {
    const char* mode = nullptr;
    switch (游戏难度(difficulty)) {
        case 游戏难度::简单: mode = "简单"; break;
        case 游戏难度::普通: mode = "普通"; break;
        case 游戏难度::困难: mode = "地狱"; break;
    }
    if (!mode) return {};
    const char* floors[] = {"第一层", "第二层", "第三层"};
    std::string suffix = std::string("(") + mode + ")";
    if (level >= 1 && level <= 3) return std::string(floors[level - 1]) + (noHit ? "无伤攻克" : "攻克") + suffix;
    if (level == 4) return (noHit ? "无伤通关" : "通关") + suffix;
    return {};
}

void AchievementManager::解锁通关(int level) {
    const int difficulty = int(PlayerDataUtility::当前游戏难度);
    std::string clear = FloorClearId(level, difficulty, false);
    if (clear.empty()) return;
    bool noHit = false;
    switch (level) {
        case 1: noHit = 第一层受击次数 == 0; break;
        case 2: noHit = 第二层受击次数 == 0; break;
        case 3: noHit = 第三层受击次数 == 0; break;
        // The last clear counts as unhurt only if all four floors were.
        case 4: noHit = 第一层受击次数 + 第二层受击次数 + 第三层受击次数 + 第四层受击次数 == 0; break;
        default: break;
    }
    Unlock(clear);
    if (noHit) Unlock(FloorClearId(level, difficulty, true));
}

void AchievementManager::解锁死亡() {
    const int deaths = PlayerDataUtility::死亡次数() + 1;
    // Stored before the unlock, and the id uses the raised count: after two deaths, the next asks
    // for "第3次死亡".
    PlayerDataUtility::死亡次数(deaths);
    Unlock("第" + std::to_string(deaths) + "次死亡");
}

void AchievementManager::解锁杀怪数量() {
    const int kills = PlayerDataUtility::杀怪数量() + 1;
    PlayerDataUtility::杀怪数量(kills);
    杀死怪物数量 = kills;
    Unlock("击杀" + std::to_string(kills) + "只怪物");
}

void AchievementManager::CheckCoinTotal(int total) {
    // Each threshold is looked at only once the one below it is passed.
    const std::pair<int, const char*> steps[] = {
        {10000, "累计获得1万金币"}, {30000, "累计获得3万金币"}, {50000, "累计获得5万金币"}, {100000, "累计获得10万金币"}};
    for (const auto& [threshold, id] : steps) {
        // A total equal to the threshold does not pass: 10000 unlocks nothing, 35000 unlocks the
        // first two.
        if (total <= threshold) return;
        Unlock(id);
    }
}

void AchievementManager::结算游戏时间() {
    游戏管理器* manager = 游戏管理器::Instance.get();
    if (!manager) return;
    // Adds only the time since the last settling: with 3590 s stored, 100 settled and the level
    // clock at 160, the total becomes 3650, which passes the one-hour mark.
    float t = float(time().timeSinceLevelLoad);
    // The difference first: settling again at the same moment adds exactly 0.
    float total = PlayerDataUtility::游戏总时间() + (t - manager->本次已结算游戏时间());
    manager->本次已结算游戏时间(t);
    PlayerDataUtility::游戏总时间(total);
    游戏时间 = total;
    for (int hours : {1, 2, 3, 5, 10}) 解锁累计游戏时间(total, hours);
}

void AchievementManager::解锁累计游戏时间(float 总时间, int 小时数) {
    AchievementManager* a = Instance.get();
    if (a && 总时间 > float(小时数) * 3600.f) a->Unlock("累计游戏" + std::to_string(小时数) + "小时");
}

}  // namespace ff
