#pragma once
/// A health value for the stand-in enemies of the world until the character framework's health
/// component is there: the room counts an enemy as living while it has at least 1 health. Dead
/// stand-ins stay where they fell, as real enemies do.
#include "platform/core/Component.h"

namespace ff {

class StandInHealth : public Component {
public:
    float maximumHealth = 10.f;
    float currentHealth = 10.f;

    void Damage(float amount) { currentHealth = currentHealth > amount ? currentHealth - amount : 0.f; }
    void Kill() { currentHealth = 0.f; }
};

}  // namespace ff
