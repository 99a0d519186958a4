#pragma once
/// Waits `delay_msec` milliseconds of game time (Running meanwhile), then runs its child and
/// reports what the child reports.
#include "platform/behavior/BehaviorNode.h"
#include "platform/behavior/BehaviorTreeInstance.h"

namespace ff {

class DelayNode final : public BehaviorNode {
public:
    static void DeclarePorts(BehaviorPorts& ports) { ports.Input<int>("delay_msec"); }

protected:
    BehaviorStatus DoTick() override {
        if (!started_) {
            started_ = true;
            readyAt_ = tree().now() + GetInput<int>("delay_msec") * 0.001;
        }
        if (tree().now() < readyAt_) return BehaviorStatus::Running;
        BehaviorStatus s = Child(0).Tick();
        if (s != BehaviorStatus::Running) started_ = false;
        return s;
    }
    void OnHalt() override {
        HaltChildren();
        started_ = false;
    }

private:
    bool started_ = false;
    double readyAt_ = 0;
};

}  // namespace ff
