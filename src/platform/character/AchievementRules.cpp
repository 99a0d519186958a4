/*
 * Forwards the death of a player character from the event bus to the virtual OnGameEvent; deaths
 * of AI characters and events without a character are ignored.
 */
#include "platform/character/AchievementRules.h"

#include "platform/character/Character.h"
#include "platform/character/Health.h"
#include "platform/core/Engine.h"

namespace ff {

void AchievementRules::Awake() {
    engine().events().Listen<HealthDeathEvent>(this, [this](const HealthDeathEvent& e) {
        if (e.character && e.character->characterType == CharacterTypes::Player) OnGameEvent(GameEventType::PlayerDeath);
    });
}

void AchievementRules::OnGameEvent(GameEventType) {}

}  // namespace ff
