#pragma once
/// Registers the bullet screen's components (the overlay, its comments, the barrage manager)
/// with the template registry, so the scene and the interface templates can name them.
namespace ff {

class ComponentRegistry;

void RegisterBulletScreenComponents(ComponentRegistry& registry);

}  // namespace ff
