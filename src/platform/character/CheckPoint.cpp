/*
 * Places a character at this entity's position, read at call time, and stops its
 * TopDownController2D when it has one.
 */
#include "platform/character/CheckPoint.h"

#include "platform/character/TopDownController2D.h"
#include "platform/core/Entity.h"

namespace ff {

Vec2 CheckPoint::SpawnPosition() const { return entity()->position(); }

void CheckPoint::SpawnPlayer(Entity& character) const {
    character.SetPosition(SpawnPosition());
    if (auto* c = character.GetComponent<TopDownController2D>()) c->Stop();
}

}  // namespace ff
