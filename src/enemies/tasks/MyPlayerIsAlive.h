#pragma once
/// Points `target` at the player every tick and succeeds while the player lives: running while
/// there is no player (a tree waits for one), failure once its health is 0 or less. A player
/// without health counts as alive.
///
/// Ports: target (out, {target}).
#include "enemies/tasks/PlayerLookup.h"
#include "platform/behavior/BehaviorTask.h"

namespace ff {

class MyPlayerIsAlive : public BehaviorTask {
public:
    static void DeclarePorts(BehaviorPorts& ports) { ports.Output<Ref<Entity>>("target").Variable("target"); }

protected:
    BehaviorStatus OnUpdate() override;

private:
    PlayerLookup player_;
};

}  // namespace ff
