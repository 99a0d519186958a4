#pragma once
/// Makes the framework's fight known to the template registry: weapons, aims, projectile weapons,
/// projectiles, touch damage, the weapon-handling ability, health bars, progress bars and
/// feedbacks, with their fields under the names templates use. Called by
/// `RegisterCharacterComponents`, after "Health" is registered.
#include <string>
#include <vector>

#include "platform/core/Layers.h"

namespace ff {

class ComponentRegistry;

void RegisterWeaponComponents(ComponentRegistry& registry);

/// Layer names to a mask; unknown names are logged with `where` and skipped.
LayerMask LayerMaskFromNames(const std::vector<std::string>& names, const std::string& where);
std::vector<std::string> LayerNamesOf(LayerMask mask);

}  // namespace ff
