#pragma once
/// Registers the achievements module's components with the template registry.
namespace ff {

class ComponentRegistry;

void RegisterAchievementsComponents(ComponentRegistry& registry);

}  // namespace ff
