#pragma once
/// Registers the behaviour-tree component with the template registry:
///     {"type": "BehaviorTree", "behavior": "Behaviors/M_1_1"}
#include "platform/templates/ComponentRegistry.h"

namespace ff {

void RegisterBehaviorComponents(ComponentRegistry& registry);

}  // namespace ff
