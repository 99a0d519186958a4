#pragma once
/// Succeeds while the target has health above 0; fails with no target or one without health.
///
/// Ports: target (in, {target}).
#include "platform/behavior/BehaviorTask.h"
#include "platform/character/Health.h"

namespace ff {

class MyTargetIsAlive : public BehaviorTask {
public:
    static void DeclarePorts(BehaviorPorts& ports) { ports.Input<Ref<Entity>>("target").Variable("target"); }

protected:
    BehaviorStatus OnUpdate() override {
        Ref<Entity> target = GetInput<Ref<Entity>>("target");
        const Health* h = target ? target->GetComponent<Health>() : nullptr;
        return h && h->currentHealth > 0 ? BehaviorStatus::Success : BehaviorStatus::Failure;
    }
};

}  // namespace ff
