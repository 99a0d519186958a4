#pragma once
/// Succeeds whenever its child finishes, however it finished.
#include "platform/behavior/BehaviorNode.h"

namespace ff {

class ForceSuccessNode final : public BehaviorNode {
protected:
    BehaviorStatus DoTick() override {
        return Child(0).Tick() == BehaviorStatus::Running ? BehaviorStatus::Running : BehaviorStatus::Success;
    }
    void OnHalt() override { HaltChildren(); }
};

}  // namespace ff
