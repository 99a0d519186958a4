#pragma once
/// Eases the enemy's movement-speed multiplier towards `speedMultiplier` (a tree variable of
/// the attack phase, such as "BeforeUseTimeSpeedMultiplier"): 5 % of the remaining difference a
/// tick, so the easing follows the frame rate. Runs until a composite stops it; the multiplier
/// stays where it got to.
///
/// Ports: `speedMultiplier` (float, required).
#include "platform/behavior/BehaviorTask.h"
#include "platform/core/Object.h"

namespace ff {

class CharacterMovement;

class MyActionWalkSpeed : public BehaviorTask {
public:
    /// The share of the remaining difference closed each tick.
    static constexpr float kEasing = 0.05f;

    static void DeclarePorts(BehaviorPorts& ports);

protected:
    void OnAwake() override;
    BehaviorStatus OnUpdate() override;

private:
    Ref<CharacterMovement> characterMovement;
};

}  // namespace ff
