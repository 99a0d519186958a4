#pragma once
/// Steers the enemy straight at its target, one full input per axis, blind to walls: each axis
/// pushes towards the target until it is within `MinimumDistance` on that axis. Fails without
/// a target; otherwise runs until a composite stops it, then zeroes the input.
///
/// Ports: `target` (entity, default the tree variable "target"), `MinimumDistance` (default 1).
#include "platform/behavior/BehaviorTask.h"
#include "platform/core/Object.h"

namespace ff {

class CharacterMovement;

class MyMoveTowardsTarget2D : public BehaviorTask {
public:
    static void DeclarePorts(BehaviorPorts& ports);

protected:
    void OnAwake() override;
    BehaviorStatus OnUpdate() override;
    void OnEnd() override;

private:
    Ref<CharacterMovement> _characterMovement;
};

}  // namespace ff
