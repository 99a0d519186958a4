#pragma once
/// Registers the interface module's components (message boxes, timers, loading screen) with the
/// template registry, so interface templates can name them.
namespace ff {

class ComponentRegistry;

void RegisterInterfaceComponents(ComponentRegistry& registry);

}  // namespace ff
