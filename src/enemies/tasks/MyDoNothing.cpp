/*
 * Ends the agent's seek on waking only, then answers each update from `returnSuccess`; a seek
 * begun later is not stopped here.
 */
#include "enemies/tasks/MyDoNothing.h"

#include "pathfinding/AStarAgent.h"

namespace ff {

void MyDoNothing::DeclarePorts(BehaviorPorts& ports) { ports.Input<bool>("returnSuccess").Default(false); }

void MyDoNothing::OnAwake() {
    if (AStarAgent* a = GetComponent<AStarAgent>()) a->SeekOver();
}

BehaviorStatus MyDoNothing::OnUpdate() {
    return GetInput<bool>("returnSuccess") ? BehaviorStatus::Success : BehaviorStatus::Running;
}

}  // namespace ff
