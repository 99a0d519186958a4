/*
 * Turns the framework's player-death event into an achievement unlock, and does nothing while no
 * achievement manager exists.
 */
#include "achievements/MyAchievementRules.h"

#include "achievements/AchievementManager.h"

namespace ff {

void MyAchievementRules::OnGameEvent(GameEventType type) {
    if (type != GameEventType::PlayerDeath) return;
    if (AchievementManager* a = AchievementManager::Instance.get()) a->Unlock("DeathIsOnlyTheBeginning");
}

}  // namespace ff
