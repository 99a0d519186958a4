#pragma once
/// Compares the enemy's current health with `health`: `greater` and `less` are strict, `equal`
/// exact. An entity without health fails every check.
///
/// Ports: check ("greater", "less" or "equal"; default greater), health (0).
#include "platform/behavior/BehaviorTask.h"

namespace ff {

class MyHealthCheck : public BehaviorTask {
public:
    enum class HealthCheck { greater = 0, less = 1, equal = 2 };

    static void DeclarePorts(BehaviorPorts& ports);

protected:
    BehaviorStatus OnUpdate() override;
};

}  // namespace ff
