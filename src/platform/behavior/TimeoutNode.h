#pragma once
/// Gives its child `msec` milliseconds of game time: a child still running then is aborted and
/// the node fails.
#include "platform/behavior/BehaviorNode.h"
#include "platform/behavior/BehaviorTreeInstance.h"

namespace ff {

class TimeoutNode final : public BehaviorNode {
public:
    static void DeclarePorts(BehaviorPorts& ports) { ports.Input<int>("msec"); }

protected:
    BehaviorStatus DoTick() override {
        if (!started_) {
            started_ = true;
            deadline_ = tree().now() + GetInput<int>("msec") * 0.001;
        }
        if (tree().now() >= deadline_) {
            HaltChildren();
            started_ = false;
            return BehaviorStatus::Failure;
        }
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
    double deadline_ = 0;
};

}  // namespace ff
