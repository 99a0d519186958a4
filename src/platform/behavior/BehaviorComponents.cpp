/*
 * Ties the names used in templates to the BehaviorTree component and the members that receive
 * their values.
 */
#include "platform/behavior/BehaviorComponents.h"

#include "platform/behavior/BehaviorTree.h"

namespace ff {

void RegisterBehaviorComponents(ComponentRegistry& registry) {
    registry.Add<BehaviorTree>("BehaviorTree")
        .Field("behavior", &BehaviorTree::behavior)
        .Field("restartWhenComplete", &BehaviorTree::restartWhenComplete);
}

}  // namespace ff
