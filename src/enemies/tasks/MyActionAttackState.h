#pragma once
/// Holds the enemy in one attack phase while it runs (`state`, e.g. "BeforeUse"). On waking it
/// already sets that phase, or gives the enemy its attack-phase component when it has none.
#include "enemies/MyCharacterAttackState.h"
#include "platform/behavior/BehaviorTask.h"

namespace ff {

class MyActionAttackState : public BehaviorTask {
public:
    static void DeclarePorts(BehaviorPorts& ports) {
        ports.Input<MyCharacterAttackState::States>("state").Names(MyCharacterAttackState::StateNames());
    }

protected:
    void OnAwake() override;
    void OnStart() override;
    BehaviorStatus OnUpdate() override { return BehaviorStatus::Running; }

private:
    Ref<MyCharacterAttackState> attackState_;
};

}  // namespace ff
