#include "enemies/EnemiesComponents.h"

#include "platform/templates/ComponentRegistry.h"

namespace ff {

void RegisterAttackComponents(ComponentRegistry& registry) { (void)registry; }

}  // namespace ff
