#include "pathfinding/PathfindingComponents.h"

#include "platform/templates/ComponentRegistry.h"
#include "pathfinding/AStarManager.h"

namespace ff {

void RegisterPathfindingComponents(ComponentRegistry& registry) { registry.Add<AStarManager>("AStarManager"); }

}  // namespace ff
