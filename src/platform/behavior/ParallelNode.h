#pragma once
/// Ticks all its unfinished children each tick. Succeeds once `success_count` children have
/// succeeded, fails once `failure_count` have failed or success can no longer be reached; the
/// children still running are then aborted. A negative count counts from the number of
/// children (-1: all of them); counts are held to 1..children.
#include <algorithm>
#include <vector>

#include "platform/behavior/BehaviorNode.h"

namespace ff {

class ParallelNode final : public BehaviorNode {
public:
    static void DeclarePorts(BehaviorPorts& ports) {
        ports.Input<int>("success_count").Default(-1);
        ports.Input<int>("failure_count").Default(1);
    }
    void Awake() override { finished_.assign(size_t(ChildCount()), false); }

protected:
    BehaviorStatus DoTick() override {
        const int n = ChildCount();
        const int needSuccess = Threshold(GetInput<int>("success_count"));
        const int needFailure = Threshold(GetInput<int>("failure_count"));
        for (int i = 0; i < n; ++i) {
            if (finished_[size_t(i)]) continue;
            BehaviorStatus s = Child(i).Tick();
            if (s == BehaviorStatus::Running) continue;
            finished_[size_t(i)] = true;
            if (s == BehaviorStatus::Success) ++successes_;
            else ++failures_;
            if (successes_ >= needSuccess) return Finish(BehaviorStatus::Success);
            if (failures_ >= needFailure || n - failures_ < needSuccess) return Finish(BehaviorStatus::Failure);
        }
        return BehaviorStatus::Running;
    }
    void OnHalt() override { Finish(BehaviorStatus::Idle); }

private:
    int Threshold(int count) const {
        const int n = ChildCount();
        if (count < 0) count = n + 1 + count;
        return std::clamp(count, 1, std::max(n, 1));
    }
    BehaviorStatus Finish(BehaviorStatus s) {
        HaltChildren();
        std::fill(finished_.begin(), finished_.end(), false);
        successes_ = failures_ = 0;
        return s;
    }
    std::vector<bool> finished_;
    int successes_ = 0;
    int failures_ = 0;
};

}  // namespace ff
