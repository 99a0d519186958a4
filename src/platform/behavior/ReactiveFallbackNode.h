#pragma once
/// A fallback that ticks every child from the first on each tick: when an earlier child
/// succeeds, or runs itself, the running later child is aborted (its end hook runs).
#include "platform/behavior/BehaviorNode.h"

namespace ff {

class ReactiveFallbackNode final : public BehaviorNode {
protected:
    BehaviorStatus DoTick() override {
        for (int i = 0; i < ChildCount(); ++i) {
            BehaviorStatus s = Child(i).Tick();
            if (s == BehaviorStatus::Running) {
                HaltChildren(i + 1);
                return s;
            }
            if (s == BehaviorStatus::Success) {
                HaltChildren();
                return s;
            }
        }
        HaltChildren();
        return BehaviorStatus::Failure;
    }
    void OnHalt() override { HaltChildren(); }
};

}  // namespace ff
