#pragma once
/// Succeeds while the enemy is in the attack phase `state`; gives the enemy its attack-phase
/// component on waking when it has none.
#include "enemies/MyCharacterAttackState.h"
#include "platform/behavior/BehaviorTask.h"

namespace ff {

class MyConditionalAttackState : public BehaviorTask {
public:
    static void DeclarePorts(BehaviorPorts& ports) {
        ports.Input<MyCharacterAttackState::States>("state").Names(MyCharacterAttackState::StateNames());
    }

protected:
    void OnAwake() override;
    BehaviorStatus OnUpdate() override;

private:
    Ref<MyCharacterAttackState> attackState_;
};

}  // namespace ff
