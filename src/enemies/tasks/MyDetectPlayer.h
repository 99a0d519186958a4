#pragma once
/// Succeeds while the target (the player, looked up when `target` is empty) is farther than
/// `minimumRange` and nearer than `checkDistance` in the plane; no line of sight is tested.
/// A `checkDistance` of 0 when the tree is built becomes `range`, so a tree without a weapon
/// setting still chases within `range`.
///
/// Ports: target (in/out, {target}), range (10), checkDistance ({ChaseDistance}, or a figure),
/// minimumRange (0).
#include "platform/behavior/BehaviorTask.h"

namespace ff {

class MyDetectPlayer : public BehaviorTask {
public:
    static void DeclarePorts(BehaviorPorts& ports);

protected:
    void OnAwake() override;
    BehaviorStatus OnUpdate() override;

private:
    // Set when checkDistance is a literal 0 that cannot be overwritten: range stands in for it.
    bool rangeStandsIn_ = false;
};

}  // namespace ff
