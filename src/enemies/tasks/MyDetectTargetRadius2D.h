#pragma once
/// The enemy's sight: succeeds when something of `TargetLayer` is within `Radius` of the centre
/// of the enemy's collider and, with `ObstacleDetection`, no collider of `ObstacleMask` lies on
/// the line between the two centres. Whatever is found inside the circle becomes `target`, seen
/// or not, so a chase can start on a player heard behind a wall.
///
/// With `UseBoxCastDetect` the line is swept with a box the size of the enemy's collider, so a
/// wide enemy sees only through gaps it would fit through. An enemy without a collider looks
/// from its position with a ray.
///
/// Ports: target (out, {target}), Radius (3), TargetLayer ("Player"), ObstacleDetection (true),
/// UseBoxCastDetect (false), ObstacleMask ("Obstacles"); masks as in LayerMaskPort.h.
#include "platform/behavior/BehaviorTask.h"
#include "platform/core/Layers.h"
#include "platform/core/Object.h"

namespace ff {

class Collider2D;

class MyDetectTargetRadius2D : public BehaviorTask {
public:
    static void DeclarePorts(BehaviorPorts& ports);

protected:
    void OnAwake() override;
    BehaviorStatus OnUpdate() override;

private:
    Ref<Collider2D> _collider;
    LayerMask targetLayer_ = 0;
    LayerMask obstacleMask_ = 0;
};

}  // namespace ff
