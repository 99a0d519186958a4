/*
 * Ticks one child and reports the opposite result, holding no state, so a halt only passes down.
 */
#pragma once
/// Swaps its child's success and failure.
#include "platform/behavior/BehaviorNode.h"

namespace ff {

class InverterNode final : public BehaviorNode {
protected:
    BehaviorStatus DoTick() override {
        switch (Child(0).Tick()) {
            case BehaviorStatus::Success: return BehaviorStatus::Failure;
            case BehaviorStatus::Failure: return BehaviorStatus::Success;
            // An unfinished child has no result to swap yet.
            default: return BehaviorStatus::Running;
        }
    }
    void OnHalt() override { HaltChildren(); }
};

}  // namespace ff
