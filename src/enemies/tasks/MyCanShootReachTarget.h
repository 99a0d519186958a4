#pragma once
/// The line of fire: succeeds when `attackWhenSeeTarget` is off (the enemy fires without
/// looking) or when a ray from the muzzle towards the target first meets a collider tagged
/// "Player", walls ("Obstacles") blocking it. The muzzle is the spawn position of the enemy's
/// current projectile weapon; an enemy holding none aims from its own position.
///
/// The cast runs at the first evaluation and then at most once per `checkTimeWaitTime` seconds
/// of game time, whenever the task is asked; in between the last cast answers. The behaviour
/// runtime starts a condition afresh at every evaluation, so the wait is kept across starts
/// rather than cleared by them; a new target is cast for at once.
///
/// Ports: target (in, {target}), attackWhenSeeTarget (in, {AttackWhenSeeTarget}),
/// checkTimeWaitTime (0.5).
#include "platform/behavior/BehaviorTask.h"
#include "platform/core/Layers.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace ff {

class Collider2D;

class MyCanShootReachTarget : public BehaviorTask {
public:
    /// The muzzle check: the ray starts this far behind the muzzle, so a wall the muzzle pokes
    /// into still blocks.
    static constexpr float kBackOff = 0.5f;
    /// What the ray can meet.
    static constexpr LayerMask CheckLayers = Layers::Mask(Layers::Player) | Layers::Mask(Layers::Obstacles);

    static void DeclarePorts(BehaviorPorts& ports);
    /// Casts run so far by this task (for tests and tuning).
    int castCount() const { return castCount_; }

protected:
    BehaviorStatus OnUpdate() override;

private:
    Vec2 Muzzle(Entity& self) const;

    float checkTimeWait = 0;        // seconds until the next cast may run
    double lastUpdateTime_ = 0;
    bool updated_ = false;
    Ref<Entity> castTarget_;        // the target of the last cast
    Ref<Collider2D> raycasthit;     // what the last cast met first, if anything
    int castCount_ = 0;
};

}  // namespace ff
