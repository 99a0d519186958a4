#pragma once
/// The framework's item kinds (inventories, item pickers, pickables, chests), made known to the
/// template registry. `RegisterCharacterComponents` calls it.

namespace ff {

class ComponentRegistry;

void RegisterInventoryFrameworkComponents(ComponentRegistry& registry);

}  // namespace ff
