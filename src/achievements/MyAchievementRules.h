#pragma once
/// The game's achievement rules in place of the framework's: a player's death unlocks
/// "DeathIsOnlyTheBeginning"; every other game event is ignored.
#include "platform/character/AchievementRules.h"

namespace ff {

class MyAchievementRules : public AchievementRules {
public:
    void OnGameEvent(GameEventType type) override;
};

}  // namespace ff
