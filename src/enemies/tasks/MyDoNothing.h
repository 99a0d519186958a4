#pragma once
/// Stands: stops the enemy's `AStarAgent` when the tree is built, then succeeds at once with
/// `returnSuccess`, or keeps its branch running for ever without it.
///
/// Ports: `returnSuccess` (default false).
#include "platform/behavior/BehaviorTask.h"

namespace ff {

class MyDoNothing : public BehaviorTask {
public:
    static void DeclarePorts(BehaviorPorts& ports);

protected:
    void OnAwake() override;
    BehaviorStatus OnUpdate() override;
};

}  // namespace ff
