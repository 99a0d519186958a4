#pragma once
/// The component kinds of the enemies folder, made known to the template registry.

namespace ff {

class ComponentRegistry;

void RegisterEnemiesComponents(ComponentRegistry& registry);

/// Each area of the folder registers its own kinds (one file each).
void RegisterAttackComponents(ComponentRegistry& registry);
void RegisterSpeechComponents(ComponentRegistry& registry);

}  // namespace ff
