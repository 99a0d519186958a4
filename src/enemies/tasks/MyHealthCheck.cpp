/*
 * Fetches the health component on each update and compares its current value with a limit, by the
 * comparison that the `check` port selects.
 */
#include "enemies/tasks/MyHealthCheck.h"

#include "platform/character/Health.h"

namespace ff {

void MyHealthCheck::DeclarePorts(BehaviorPorts& ports) {
    ports.Input<HealthCheck>("check")
        .Default(HealthCheck::greater)
        .Names({{"greater", int(HealthCheck::greater)}, {"less", int(HealthCheck::less)}, {"equal", int(HealthCheck::equal)}});
    ports.Input<int>("health").Default(0);
}

BehaviorStatus MyHealthCheck::OnUpdate() {
    const Health* h = GetComponent<Health>();
    if (!h) return BehaviorStatus::Failure;
    const int limit = GetInput<int>("health");
    // Stays false for a value outside the three cases, so such a check fails. With a limit of 5,
    // health 5 passes only `equal`.
    bool pass = false;
    switch (GetInput<HealthCheck>("check")) {
        case HealthCheck::greater: pass = h->currentHealth > limit; break;
        case HealthCheck::less: pass = h->currentHealth < limit; break;
        case HealthCheck::equal: pass = h->currentHealth == limit; break;
    }
    return pass ? BehaviorStatus::Success : BehaviorStatus::Failure;
}

}  // namespace ff
