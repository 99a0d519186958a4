/*
 * Holds one-shot actions in a vector until their deadline on game or real time has passed.
 * Cancelling and firing only mark an entry done. Tick runs what is due, drops entries whose owner
 * is gone, then erases the marked ones, so Count may include finished timers until that point.
 */
#include "platform/core/Timers.h"

#include <algorithm>

namespace ff {

TimerId TimerService::After(float seconds, std::function<void()> action, bool realTime, Object* owner) {
    double now = realTime ? time_.unscaledTime : time_.time;
    // The deadline is absolute on the chosen clock: 0.5 seconds asked at time 10 is due in the
    // first Tick that sees 10.5 or more.
    Entry e{nextId_++, now + seconds, realTime, owner != nullptr, Ref<Object>(owner), std::move(action)};
    timers_.push_back(std::move(e));
    return timers_.back().id;
}

void TimerService::Cancel(TimerId id) {
    for (auto& t : timers_)
        if (t.id == id) t.done = true;
}

void TimerService::CancelAll(const Object* owner) {
    for (auto& t : timers_)
        if (t.hasOwner && t.owner.get() == owner) t.done = true;
}

bool TimerService::IsPending(TimerId id) const {
    for (auto& t : timers_)
        if (t.id == id) return !t.done;
    return false;
}

void TimerService::Tick() {
    // Actions may add timers; the ones added now wait for a later tick.
    size_t count = timers_.size();
    for (size_t i = 0; i < count; ++i) {
        if (timers_[i].done) continue;
        if (timers_[i].hasOwner && !timers_[i].owner) {
            timers_[i].done = true;
            continue;
        }
        double now = timers_[i].realTime ? time_.unscaledTime : time_.time;
        if (now < timers_[i].deadline) continue;
        timers_[i].done = true;
        // Moved out before the call, since the action may call After and the growing vector would
        // relocate the entry.
        auto action = std::move(timers_[i].action);
        if (action) action();
    }
    std::erase_if(timers_, [](const Entry& e) { return e.done; });
}

}  // namespace ff
