/*
 * Gathers the folder's registrations into one call that hands the same registry to each area.
 */
#include "enemies/EnemiesComponents.h"

namespace ff {

void RegisterEnemiesComponents(ComponentRegistry& registry) {
    RegisterAttackComponents(registry);
    RegisterSpeechComponents(registry);
}

}  // namespace ff
