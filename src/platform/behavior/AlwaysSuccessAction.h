#pragma once
/// A leaf that succeeds at once: a placeholder branch in the editors' palette.
#include "platform/behavior/BehaviorTask.h"

namespace ff {

class AlwaysSuccessAction final : public BehaviorTask {
protected:
    BehaviorStatus OnUpdate() override { return BehaviorStatus::Success; }
};

}  // namespace ff
