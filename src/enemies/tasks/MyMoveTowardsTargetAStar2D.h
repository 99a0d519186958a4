#pragma once
/// Chases the target along tile A* paths through the enemy's `AStarAgent`, or with `escape`
/// runs from it: to the point as far beyond the enemy as the target stands in front of it. Fails
/// once the agent has planned and holds no path (a chase that cannot be planned lets the tree
/// fall back on another branch) and when there is no target; otherwise runs until a composite
/// stops it, which stops the agent.
///
/// Ports: `target` (entity, default the tree variable "target"), `escape` (default false).
#include "platform/behavior/BehaviorTask.h"
#include "platform/core/Object.h"

namespace ff {

class AStarAgent;
class CharacterMovement;

class MyMoveTowardsTargetAStar2D : public BehaviorTask {
public:
    /// The agent stops this close to the target, or to the escape point.
    static constexpr float kMinimumDistance = 1.f;

    static void DeclarePorts(BehaviorPorts& ports);

protected:
    void OnAwake() override;
    void OnStart() override;
    BehaviorStatus OnUpdate() override;
    void OnEnd() override;

private:
    void Seek(Entity& target);

    Ref<AStarAgent> agent;
    Ref<CharacterMovement> _characterMovement;
};

}  // namespace ff
