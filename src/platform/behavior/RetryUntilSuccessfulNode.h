#pragma once
/// Runs its child until it succeeds, at most `num_attempts` times (-1: no limit); fails when
/// every attempt failed. One attempt per tick at most, as with Repeat.
#include "platform/behavior/BehaviorNode.h"

namespace ff {

class RetryUntilSuccessfulNode final : public BehaviorNode {
public:
    static void DeclarePorts(BehaviorPorts& ports) { ports.Input<int>("num_attempts"); }

protected:
    BehaviorStatus DoTick() override {
        const int attempts = GetInput<int>("num_attempts");
        if (attempts == 0) return BehaviorStatus::Failure;
        BehaviorStatus s = Child(0).Tick();
        if (s == BehaviorStatus::Running) return s;
        if (s == BehaviorStatus::Success) {
            failed_ = 0;
            return s;
        }
        if (attempts > 0 && ++failed_ >= attempts) {
            failed_ = 0;
            return BehaviorStatus::Failure;
        }
        return BehaviorStatus::Running;
    }
    void OnHalt() override {
        HaltChildren();
        failed_ = 0;
    }

private:
    int failed_ = 0;
};

}  // namespace ff
