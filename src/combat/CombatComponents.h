#pragma once
/// The component kinds of the combat folder, made known to the template registry.

namespace ff {

class ComponentRegistry;

void RegisterCombatComponents(ComponentRegistry& registry);

}  // namespace ff
