#pragma once
/// One-shot timers: run an action once a duration has passed, on game time (stops while the time
/// scale is 0) or on real time. A timer with an owner is dropped when its owner is destroyed.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Time.h"

namespace ff {

using TimerId = uint64_t;

class TimerService {
public:
    explicit TimerService(const Time& time) : time_(time) {}

    TimerId After(float seconds, std::function<void()> action, bool realTime = false, Object* owner = nullptr);
    void Cancel(TimerId id);
    void CancelAll(const Object* owner);
    bool IsPending(TimerId id) const;
    size_t Count() const { return timers_.size(); }
    void Tick();

private:
    struct Entry {
        TimerId id;
        double deadline;
        bool realTime;
        bool hasOwner;
        Ref<Object> owner;
        std::function<void()> action;
        bool done = false;
    };
    const Time& time_;
    std::vector<Entry> timers_;
    TimerId nextId_ = 1;
};

}  // namespace ff
