#pragma once
/// Registers the components that show the world (cameras, room map, scenery helpers, the old
/// man) with the template registry.
namespace ff {

class ComponentRegistry;

void RegisterWorldViewComponents(ComponentRegistry& registry);

}  // namespace ff
