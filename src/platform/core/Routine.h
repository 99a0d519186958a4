#pragma once
/// Timed routines: C++20 coroutines resumed by the scene's loop.
///
///     Routine Blink() {
///         for (;;) { Flash(); co_await WaitSeconds(0.1f); }
///     }
///     StartRoutine(Blink());
///
/// A routine runs at once up to its first wait, then is resumed by the loop once the wait is over.
/// It may wait game seconds (stop while the time scale is 0), real seconds, one frame, a condition,
/// or another routine (`co_await Child()` runs the child to its end first). The scheduler owns the
/// coroutine frames; a routine stops when its owner is disabled or destroyed, or when asked.
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/Coroutine.h"
#include "platform/core/Object.h"

namespace ff {

// Constructors, not aggregates: WaitSeconds(x) must compile where parenthesised aggregate
// initialisation is missing (clang 14).
struct WaitSeconds {
    float seconds;
    constexpr explicit WaitSeconds(float s) : seconds(s) {}
};
struct WaitRealSeconds {
    float seconds;
    constexpr explicit WaitRealSeconds(float s) : seconds(s) {}
};
struct NextFrame {};
struct WaitUntil {
    std::function<bool()> condition;
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
};

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    enum class WaitKind { None, Frame, GameSeconds, RealSeconds, Until, Child };

    struct promise_type {
        WaitKind wait = WaitKind::None;
        float seconds = 0.f;
        double deadline = 0.0;
        long frame = 0;
        std::function<bool()> until;
        Handle child;  // owned: the routine this one awaits
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
        ~promise_type() {
            if (child) child.destroy();
        }

        std::suspend_always await_transform(WaitSeconds w) { return Set(WaitKind::GameSeconds, w.seconds); }
        std::suspend_always await_transform(WaitRealSeconds w) { return Set(WaitKind::RealSeconds, w.seconds); }
        std::suspend_always await_transform(NextFrame) { return Set(WaitKind::Frame, 0); }
        std::suspend_always await_transform(WaitUntil w) {
            until = std::move(w.condition);
            return Set(WaitKind::Until, 0);
        }
        std::suspend_always await_transform(Routine&& r) {
            child = r.Release();
            return Set(child ? WaitKind::Child : WaitKind::Frame, 0);
        }

    private:
        std::suspend_always Set(WaitKind k, float s) {
            wait = k;
            seconds = s;
            return {};
        }
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = o.h_;
            o.h_ = {};
        }
        return *this;
    }
    ~Routine() {
        if (h_) h_.destroy();
    }
    bool Valid() const { return bool(h_); }
    Handle Release() {
        Handle h = h_;
        h_ = {};
        return h;
    }

private:
    explicit Routine(Handle h) : h_(h) {}
    Handle h_;
};

using RoutineId = uint64_t;

/// Runs the routines of one scene. Routines started while the scheduler ticks wait for the next
/// frame before their first wait can end.
class RoutineScheduler {
public:
    struct Clock {
        long frame;
        double gameTime;
        double realTime;
    };

    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    /// Starts `routine` for `owner` and runs it up to its first wait. Returns 0 when it ended at once.
    RoutineId Start(const Object* owner, Routine routine, const Clock& now);
    void Stop(RoutineId id);
    void StopAll(const Object* owner);
    void StopEverything();
    bool IsRunning(RoutineId id) const;
    size_t Count() const;

    /// Resumes every routine whose wait is over.
    void Tick(const Clock& now);

private:
    struct Entry {
        RoutineId id = 0;
        const Object* owner = nullptr;
        Routine::Handle root;
        bool stopped = false;
    };
    /// Advances one routine as far as it goes this frame; false once it has ended.
    bool Drive(Entry& e, const Clock& now);
    void Reap();

    std::vector<std::unique_ptr<Entry>> entries_;
    std::vector<std::unique_ptr<Entry>> spare_;  // empty; its room holds the dead while reaping
    RoutineId nextId_ = 1;
    int ticking_ = 0;
};

}  // namespace ff
