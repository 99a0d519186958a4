#pragma once
/// Succeeds when the weapon in hand chases along tile paths rather than straight lines.
///
/// Ports: useAStar (in, {UseAStar}).
#include "platform/behavior/BehaviorTask.h"

namespace ff {

class MyConditionalUseAstar : public BehaviorTask {
public:
    static void DeclarePorts(BehaviorPorts& ports) { ports.Input<bool>("useAStar").Variable("UseAStar"); }

protected:
    BehaviorStatus OnUpdate() override {
        return GetInput<bool>("useAStar") ? BehaviorStatus::Success : BehaviorStatus::Failure;
    }
};

}  // namespace ff
