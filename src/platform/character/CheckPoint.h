#pragma once
/// A place where the player is put: the level manager's initial spawn point, and any point a
/// character is moved back to. Its position is its entity's world position.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace ff {

class Entity;

class CheckPoint : public Component {
public:
    Vec2 SpawnPosition() const;
    /// Moves `character` here, at rest.
    void SpawnPlayer(Entity& character) const;
};

}  // namespace ff
