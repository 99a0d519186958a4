#pragma once
/// Succeeds when the weapon in hand fires only at a target it sees.
///
/// Ports: attackWhenSeeTarget (in, {AttackWhenSeeTarget}).
#include "platform/behavior/BehaviorTask.h"

namespace ff {

class MyConditionAttackWhenSeeTarget : public BehaviorTask {
public:
    static void DeclarePorts(BehaviorPorts& ports) {
        ports.Input<bool>("attackWhenSeeTarget").Variable("AttackWhenSeeTarget");
    }

protected:
    BehaviorStatus OnUpdate() override {
        return GetInput<bool>("attackWhenSeeTarget") ? BehaviorStatus::Success : BehaviorStatus::Failure;
    }
};

}  // namespace ff
