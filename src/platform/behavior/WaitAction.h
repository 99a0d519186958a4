#pragma once
/// Runs for `seconds` plus `msec` milliseconds of game time, then succeeds. The length is read
/// when the wait starts, so a wait bound to a variable ("{CoolDownTime}") follows the weapon
/// in hand.
#include "platform/behavior/BehaviorTask.h"

namespace ff {

class WaitAction final : public BehaviorTask {
public:
    static void DeclarePorts(BehaviorPorts& ports) {
        ports.Input<float>("seconds").Default(0.f);
        ports.Input<int>("msec").Default(0);
    }

protected:
    void OnStart() override {
        endsAt_ = Now() + double(GetInput<float>("seconds")) + GetInput<int>("msec") * 0.001;
    }
    BehaviorStatus OnUpdate() override {
        return Now() >= endsAt_ ? BehaviorStatus::Success : BehaviorStatus::Running;
    }

private:
    double endsAt_ = 0;
};

}  // namespace ff
