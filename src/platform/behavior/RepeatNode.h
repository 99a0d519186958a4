#pragma once
/// Runs its child `num_cycles` times (-1: forever) and succeeds; fails as soon as the child
/// fails. The child runs at most once per tick, so a child that succeeds at once cannot spin a
/// tick forever: between cycles the node reports Running.
#include "platform/behavior/BehaviorNode.h"

namespace ff {

class RepeatNode final : public BehaviorNode {
public:
    static void DeclarePorts(BehaviorPorts& ports) { ports.Input<int>("num_cycles"); }

protected:
    BehaviorStatus DoTick() override {
        const int cycles = GetInput<int>("num_cycles");
        if (cycles == 0) return BehaviorStatus::Success;
        BehaviorStatus s = Child(0).Tick();
        if (s == BehaviorStatus::Running) return s;
        if (s == BehaviorStatus::Failure) {
            done_ = 0;
            return s;
        }
        if (cycles > 0 && ++done_ >= cycles) {
            done_ = 0;
            return BehaviorStatus::Success;
        }
        return BehaviorStatus::Running;
    }
    void OnHalt() override {
        HaltChildren();
        done_ = 0;
    }

private:
    int done_ = 0;
};

}  // namespace ff
