#pragma once
/// The wind-up warning: when it starts, the weapon in hand blinks (MyWeaponWarning) for
/// `warningTime` seconds; it then runs until a composite stops it.
#include "platform/behavior/BehaviorTask.h"

namespace ff {

class MyActionWeaponColor : public BehaviorTask {
public:
    static void DeclarePorts(BehaviorPorts& ports) { ports.Input<float>("warningTime").Variable("BeforeUseTime"); }

protected:
    void OnStart() override;
    BehaviorStatus OnUpdate() override { return BehaviorStatus::Running; }
};

}  // namespace ff
