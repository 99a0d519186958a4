#pragma once
/// Makes the pathfinding components known to the template registry by name, so the game scene
/// can hold them: "AStarManager" (no fields; its sets are built at run time) and "AStarAgent"
/// ("obstacleLayers": layer names, "MinimumDistance").
namespace ff {

class ComponentRegistry;

void RegisterPathfindingComponents(ComponentRegistry& registry);

}  // namespace ff
