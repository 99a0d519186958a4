#pragma once
/// Succeeds while the tree's `AttackState` flag is set.
///
/// Ports: AttackState (in, {AttackState}).
#include "platform/behavior/BehaviorTask.h"

namespace ff {

class MyCharacterStateIsAttack : public BehaviorTask {
public:
    static void DeclarePorts(BehaviorPorts& ports) { ports.Input<bool>("AttackState").Variable("AttackState"); }

protected:
    BehaviorStatus OnUpdate() override {
        return GetInput<bool>("AttackState") ? BehaviorStatus::Success : BehaviorStatus::Failure;
    }
};

}  // namespace ff
