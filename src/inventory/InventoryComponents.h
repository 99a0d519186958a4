#pragma once
/// The component kinds of the inventory folder, made known to the template registry.

namespace ff {

class ComponentRegistry;

void RegisterInventoryComponents(ComponentRegistry& registry);

}  // namespace ff
