#pragma once
/// Makes the physics components known to the template registry by name, with their fields.
namespace ff {

class ComponentRegistry;

/// Registers "Rigidbody2D", "BoxCollider2D", "CircleCollider2D", "TilemapCollider2D" and the
/// enum "RigidbodyType2D" ("Dynamic", "Kinematic", "Static").
void RegisterPhysicsComponents(ComponentRegistry& registry);

}  // namespace ff
