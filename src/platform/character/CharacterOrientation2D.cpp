/*
 * Mirrors the model according to the controller's horizontal movement. Between -threshold and
 * threshold neither branch in ProcessAbility runs, so the last facing holds when the character
 * stops or moves straight up or down.
 */
#include "platform/character/CharacterOrientation2D.h"

#include <cmath>

#include "platform/character/Character.h"
#include "platform/character/TopDownController2D.h"
#include "platform/core/Entity.h"

namespace ff {

void CharacterOrientation2D::Initialization() {
    CharacterAbility::Initialization();
    if (!model) model = entity()->Find("GFX");
    Face(true);
}

void CharacterOrientation2D::ProcessAbility() {
    const TopDownController2D* c = controller();
    if (!c || !AbilityAuthorized()) return;
    float x = c->currentMovement().x;
    if (x > threshold) Face(true);
    else if (x < -threshold) Face(false);
}

void CharacterOrientation2D::Face(bool right) {
    facingRight_ = right;
    Entity* m = model.get();
    if (!m) return;
    Vec2 s = m->localScale();
    // Takes the sign from the facing and the size from the present scale: 2 becomes -2 facing
    // left, and repeated calls do not flip it back.
    float x = right ? std::fabs(s.x) : -std::fabs(s.x);
    if (x != s.x) m->SetLocalScale({x, s.y});
}

}  // namespace ff
