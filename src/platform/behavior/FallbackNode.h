#pragma once
/// Tries its children in order, resuming at the running one: succeeds at the first success,
/// fails when all fail.
#include "platform/behavior/BehaviorNode.h"

namespace ff {

class FallbackNode final : public BehaviorNode {
protected:
    BehaviorStatus DoTick() override {
        while (current_ < ChildCount()) {
            BehaviorStatus s = Child(current_).Tick();
            if (s == BehaviorStatus::Running) return s;
            if (s == BehaviorStatus::Success) return Finish(s);
            ++current_;
        }
        return Finish(BehaviorStatus::Failure);
    }
    void OnHalt() override { Finish(BehaviorStatus::Idle); }

private:
    BehaviorStatus Finish(BehaviorStatus s) {
        HaltChildren();
        current_ = 0;
        return s;
    }
    int current_ = 0;
};

}  // namespace ff
