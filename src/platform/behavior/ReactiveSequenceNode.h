#pragma once
/// A sequence that ticks every child from the first on each tick, so its conditions are checked
/// again while a later child runs: when an earlier child fails, or runs itself, the running
/// later child is aborted (its end hook runs).
#include "platform/behavior/BehaviorNode.h"

namespace ff {

class ReactiveSequenceNode final : public BehaviorNode {
protected:
    BehaviorStatus DoTick() override {
        for (int i = 0; i < ChildCount(); ++i) {
            BehaviorStatus s = Child(i).Tick();
            if (s == BehaviorStatus::Running) {
                HaltChildren(i + 1);
                return s;
            }
            if (s == BehaviorStatus::Failure) {
                HaltChildren();
                return s;
            }
        }
        HaltChildren();
        return BehaviorStatus::Success;
    }
    void OnHalt() override { HaltChildren(); }
};

}  // namespace ff
