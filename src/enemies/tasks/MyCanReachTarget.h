#pragma once
/// Succeeds when the last tile A* search from the enemy to the target found a path. A search
/// costs up to a hundred expansions, so each task searches at most once per
/// `checkTimeInterval` (1.1 s) of game time and answers from the last search in between. No
/// target: failure, without searching.
///
/// Ports: target (in, {target}).
#include <vector>

#include "platform/behavior/BehaviorTask.h"
#include "platform/core/Math.h"

namespace ff {

class MyCanReachTarget : public BehaviorTask {
public:
    static constexpr float checkTimeInterval = 1.1f;

    static void DeclarePorts(BehaviorPorts& ports);
    /// Searches run so far by this task (for tests and tuning).
    int searchCount() const { return searchCount_; }

protected:
    void OnAwake() override;
    BehaviorStatus OnUpdate() override;

private:
    std::vector<Vec2> path;  // kept between searches, so searching reuses its storage
    double lastCheckTime = 0;
    bool searched_ = false;  // game time may be 0 at the first search; this tells it apart
    Vec2 from, to;
    int searchCount_ = 0;
};

}  // namespace ff
