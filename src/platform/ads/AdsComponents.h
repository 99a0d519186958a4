#pragma once
/// Registers the ads module's components (the demo card) with the template registry.
namespace ff {

class ComponentRegistry;

void RegisterAdsComponents(ComponentRegistry& registry);

}  // namespace ff
