#pragma once
/// A leaf that fails at once: a placeholder branch in the editors' palette.
#include "platform/behavior/BehaviorTask.h"

namespace ff {

class AlwaysFailureAction final : public BehaviorTask {
protected:
    BehaviorStatus OnUpdate() override { return BehaviorStatus::Failure; }
};

}  // namespace ff
