#pragma once
/// The framework's achievement rules: it hears the game events of the framework (today: a player
/// character died) and hands each to `OnGameEvent`. The framework itself unlocks nothing there;
/// a game overrides `OnGameEvent` with its own rules.
#include "platform/core/Component.h"

namespace ff {

enum class GameEventType { PlayerDeath };

class AchievementRules : public Component {
public:
    void Awake() override;
    virtual void OnGameEvent(GameEventType type);
};

}  // namespace ff
