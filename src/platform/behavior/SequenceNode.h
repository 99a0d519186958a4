#pragma once
/// Runs its children in order, resuming at the running one: fails at the first failure,
/// succeeds when all succeed.
#include "platform/behavior/BehaviorNode.h"

namespace ff {

class SequenceNode final : public BehaviorNode {
protected:
    BehaviorStatus DoTick() override {
        while (current_ < ChildCount()) {
            BehaviorStatus s = Child(current_).Tick();
            if (s == BehaviorStatus::Running) return s;
            if (s == BehaviorStatus::Failure) return Finish(s);
            ++current_;
        }
        return Finish(BehaviorStatus::Success);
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
