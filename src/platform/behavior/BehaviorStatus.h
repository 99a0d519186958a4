#pragma once
/// What a node of a behaviour tree reports after a tick.

namespace ff {

enum class BehaviorStatus {
    Idle,     // not started, or halted
    Running,  // needs more ticks
    Success,
    Failure,
};

inline const char* BehaviorStatusName(BehaviorStatus s) {
    switch (s) {
        case BehaviorStatus::Idle: return "Idle";
        case BehaviorStatus::Running: return "Running";
        case BehaviorStatus::Success: return "Success";
        case BehaviorStatus::Failure: return "Failure";
    }
    return "?";
}

}  // namespace ff
