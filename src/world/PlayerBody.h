#pragma once
/// Whether a collider met in a contact belongs to the player: its own entity or the entity of the
/// body it moves with is tagged "Player". The player's colliders may sit on children of the entity
/// that carries the tag and the body.
namespace ff {

class Collider2D;
class Entity;

/// The entity tagged "Player" behind the collider, or null.
Entity* PlayerOf(const Collider2D& collider);
Entity* PlayerOf(Entity* entity);

}  // namespace ff
