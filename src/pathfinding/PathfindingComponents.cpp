/*
 * Registers the grid manager and the walking agent under their template names, with the agent's
 * obstacle mask read and written as layer names.
 */
#include "pathfinding/PathfindingComponents.h"

#include "pathfinding/AStarAgent.h"
#include "pathfinding/AStarManager.h"
#include "platform/character/WeaponComponents.h"
#include "platform/templates/ComponentRegistry.h"

namespace ff {

void RegisterPathfindingComponents(ComponentRegistry& registry) {
    registry.Add<AStarManager>("AStarManager");
    registry.Add<AStarAgent>("AStarAgent")
        .Property(
            "obstacleLayers", [](AStarAgent& a) { return LayerNamesOf(a.obstacleLayers); },
            [](AStarAgent& a, const std::vector<std::string>& names) {
                // Replaces the whole mask, so a list given here does not add to the default one.
                a.obstacleLayers = LayerMaskFromNames(names, "AStarAgent.obstacleLayers");
            })
        .Field("MinimumDistance", &AStarAgent::MinimumDistance);
}

}  // namespace ff
