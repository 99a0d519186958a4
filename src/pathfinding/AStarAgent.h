#pragma once
/// Walks an enemy with purpose: the movement tasks of its behaviour tree give it a goal (an
/// entity to follow or a fixed point) and stop it again; every frame it feeds a direction into
/// the `CharacterMovement` of its own entity. While a ray over `obstacleLayers` reaches the goal
/// it walks straight at it; otherwise it follows a `TileMapAStar` path, planned again at most
/// every half second and not at all while the goal stays where the last A* plan went.
///
/// A stopped (`Idle`) agent holds the movement input at zero every frame, so a task that steers
/// the movement itself must run after it: the enemy templates list the agent before the
/// `BehaviorTree`. An agent following an entity that is destroyed stops and drops its path.
///
/// The agent owns its path (a vector reserved once, reused by every plan, so following and
/// re-planning allocate nothing); the target entity and the movement ability are its entity's
/// or the scene's, held by weak reference.
#include <limits>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Layers.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace ff {

class CharacterMovement;
class Entity;

class AStarAgent : public Component {
public:
    /// The kind of goal.
    enum class SeekMode { Transform = 0, Vector3 = 1 };
    /// `Ready`: a goal was just given, the next frame plans. `Found`: a path is being followed.
    /// `Faield`: no path could be found. `Idle`: stopped.
    enum class PathFindState { Ready = 0, Found = 1, Faield = 2, Idle = 3 };

    /// A waypoint counts as reached within this distance.
    static constexpr float distanceToMoveNextWaypoint = 0.5f;
    /// Least time between two plans, seconds.
    static constexpr float updatePathWaitTime = 0.5f;
    /// `lastSeekPosition` when no plan is remembered: never equal to a real goal.
    static constexpr Vec2 kNoSeekPosition{std::numeric_limits<float>::max(), 0.f};

    SeekMode seekMode = SeekMode::Transform;
    PathFindState pathFindState = PathFindState::Idle;
    Ref<Entity> targetTransform;
    Vec2 targetPosition;
    /// Closer to the goal than this, the agent stops steering.
    float MinimumDistance = 1.f;
    /// What blocks the straight line: the layers of the room's walls and solid objects.
    LayerMask obstacleLayers = Layers::Mask(Layers::Obstacles);
    /// From the agent's position to the goal; empty when there is nothing to follow.
    std::vector<Vec2> path;
    int currentWaypoint = 0;
    float updatePathWait = 0.f;
    Vec2 selfPosition;
    /// The goal of the last A* plan.
    Vec2 lastSeekPosition = kNoSeekPosition;

    /// Follow `target`; plans on the next frame.
    void Seek(Entity* target, float minimumDistance);
    /// Go to a fixed point; plans on the next frame.
    void SeekPoint(Vec2 target, float minimumDistance);
    /// Moves the point of the current seek and re-plans on the next frame, steering meanwhile.
    void SeekPointUpdate(Vec2 target);
    /// Stops, and forgets the last planned goal so the next plan is never skipped.
    void SeekOver();

    CharacterMovement* characterMovement() const { return _characterMovement.get(); }
    /// The goal now: the point, or the followed entity's position.
    Vec2 Goal() const;

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    /// A new path from `from` to `to`, or the current one when `to` is the goal it was planned for.
    void UpdatePath(Vec2 from, Vec2 to);
    void Stop();
    /// False (and the agent stopped, its path dropped) when the followed entity is gone.
    bool HasGoal();

    Ref<CharacterMovement> _characterMovement;
};

}  // namespace ff
