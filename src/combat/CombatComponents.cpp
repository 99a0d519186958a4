#include "combat/CombatComponents.h"

#include "platform/templates/ComponentRegistry.h"

namespace ff {

void RegisterCombatComponents(ComponentRegistry& registry) {
    (void)registry;
}

}  // namespace ff
