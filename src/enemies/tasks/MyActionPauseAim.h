#pragma once
/// Freezes the enemy's aim while it runs, when `beforeUseAimStop` says so: sets `pauseAim` and
/// stores the weapon's current aim in `pauseAimVector`, which MyAimTarget then holds; clears
/// `pauseAim` when it ends.
#include "platform/behavior/BehaviorTask.h"

namespace ff {

class MyActionPauseAim : public BehaviorTask {
public:
    static void DeclarePorts(BehaviorPorts& ports) {
        ports.Input<bool>("beforeUseAimStop").Variable("BeforeUseAimStop");
        ports.Output<bool>("pauseAim").Variable("pauseAim");
        ports.Output<Vec2>("pauseAimVector").Variable("pauseAimVector");
    }

protected:
    void OnStart() override;
    BehaviorStatus OnUpdate() override { return BehaviorStatus::Running; }
    void OnEnd() override;
};

}  // namespace ff
