#pragma once
/// Wanders: sends the enemy's `AStarAgent` to a walkable cell of the room drawn from the shared
/// random source, and draws again whenever the agent holds no path (the cell could not be
/// planned for) or was stopped. Once there it stands until the tree restarts the task. Runs
/// until a composite stops it; on end the agent stops.
#include "platform/behavior/BehaviorTask.h"
#include "platform/core/Object.h"

namespace ff {

class AStarAgent;
class CharacterMovement;

class MyActionRandomMove : public BehaviorTask {
public:
    /// The agent stops this close to the cell drawn.
    static constexpr float kMinimumDistance = 1.f;

protected:
    void OnAwake() override;
    void OnStart() override;
    BehaviorStatus OnUpdate() override;
    void OnEnd() override;

private:
    void Seek();

    Ref<AStarAgent> agent;
    Ref<CharacterMovement> _characterMovement;
};

}  // namespace ff
