#pragma once
/// Turns a character's model to face where it walks: the model entity's x scale is made
/// negative while facing left. Faces right at first. The model is an entity of the character's
/// tree (default its child "GFX"), held by weak reference.
#include "platform/character/CharacterAbility.h"
#include "platform/core/Object.h"

namespace ff {

class Entity;

class CharacterOrientation2D : public CharacterAbility {
public:
    Ref<Entity> model;
    /// Below this horizontal speed the facing stays as it was.
    float threshold = 0.1f;

    bool isFacingRight() const { return facingRight_; }
    void Face(bool right);

    void Initialization() override;
    void ProcessAbility() override;

private:
    bool facingRight_ = true;
};

}  // namespace ff
