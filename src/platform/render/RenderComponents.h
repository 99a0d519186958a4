#pragma once
/// Makes the drawing components known to the template registry by name, with their fields.
namespace ff {

class ComponentRegistry;

/// Registers "SpriteRenderer", "SortingGroup", "Camera", "TilemapRenderer", "Animator", "WorldText".
void RegisterRenderComponents(ComponentRegistry& registry);

}  // namespace ff
