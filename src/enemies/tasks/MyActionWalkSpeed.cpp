/*
 * Moves the speed multiplier a fixed share closer to the port's value on each update.
 */
#include "enemies/tasks/MyActionWalkSpeed.h"

#include "platform/character/CharacterMovement.h"

namespace ff {

void MyActionWalkSpeed::DeclarePorts(BehaviorPorts& ports) { ports.Input<float>("speedMultiplier"); }

void MyActionWalkSpeed::OnAwake() { characterMovement = GetComponent<CharacterMovement>(); }

BehaviorStatus MyActionWalkSpeed::OnUpdate() {
    // From 1 towards 0 the ticks give 0.95, then 0.9025: the steps shrink as the goal nears.
    if (CharacterMovement* m = characterMovement.get())
        m->movementSpeedMultiplier = Lerp(m->movementSpeedMultiplier, GetInput<float>("speedMultiplier"), kEasing);
    return BehaviorStatus::Running;
}

}  // namespace ff
