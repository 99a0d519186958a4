#pragma once
/// Succeeds while the enemy has all its health; fails without a health component.
#include "platform/behavior/BehaviorTask.h"
#include "platform/character/Health.h"

namespace ff {

class MyHealthFull : public BehaviorTask {
protected:
    BehaviorStatus OnUpdate() override {
        const Health* h = GetComponent<Health>();
        return h && h->currentHealth >= h->maximumHealth ? BehaviorStatus::Success : BehaviorStatus::Failure;
    }
};

}  // namespace ff
