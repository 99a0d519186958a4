#pragma once
/// A state machine over an enumeration, owned by a component. Each state may have an enter action
/// (plain, or a routine run over frames by the owner), an update action (run by `Update`, which the
/// owner calls every frame) and an exit action. Changing to the current state does nothing;
/// changing away stops a routine the old enter action started.
///
///     fsm.Configure(States::Hide).Enter([this] { Hide_Enter(); }).Update([this] { Hide_Update(); });
///     fsm.Configure(States::Use).EnterRoutine([this] { return Use_Enter(); });
///     fsm.ChangeState(States::Hide);
#include <functional>
#include <map>
#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace ff {

template <class E>
class StateMachine {
public:
    struct Actions {
        std::function<void()> enter;
        std::function<Routine()> enterRoutine;
        std::function<void()> update;
        std::function<void()> exit;
    };

    class Builder {
    public:
        Builder& Enter(std::function<void()> f) { a_.enter = std::move(f); return *this; }
        Builder& EnterRoutine(std::function<Routine()> f) { a_.enterRoutine = std::move(f); return *this; }
        Builder& Update(std::function<void()> f) { a_.update = std::move(f); return *this; }
        Builder& Exit(std::function<void()> f) { a_.exit = std::move(f); return *this; }

    private:
        friend class StateMachine;
        explicit Builder(Actions& a) : a_(a) {}
        Actions& a_;
    };

    explicit StateMachine(Component* owner = nullptr) : owner_(owner) {}

    Builder Configure(E state) { return Builder(actions_[state]); }

    bool HasState() const { return current_.has_value(); }
    /// The current state; the enumeration's zero value before the first change.
    E State() const { return current_.value_or(E{}); }
    std::optional<E> LastState() const { return last_; }

    void ChangeState(E next) {
        if (current_ && *current_ == next) return;
        if (changing_) {  // a change asked from inside an enter or exit action runs right after it
            queued_ = next;
            return;
        }
        changing_ = true;
        if (current_) {
            StopEnterRoutine();
            if (auto it = actions_.find(*current_); it != actions_.end() && it->second.exit) it->second.exit();
        }
        last_ = current_;
        current_ = next;
        if (auto it = actions_.find(next); it != actions_.end()) {
            if (it->second.enter) it->second.enter();
            if (it->second.enterRoutine && owner_) routine_ = owner_->StartRoutine(it->second.enterRoutine());
        }
        changing_ = false;
        if (queued_) {
            E q = *queued_;
            queued_.reset();
            ChangeState(q);
        }
    }

    /// Runs the current state's update action; the owner calls it once a frame.
    void Update() {
        if (!current_) return;
        if (auto it = actions_.find(*current_); it != actions_.end() && it->second.update) it->second.update();
    }

private:
    void StopEnterRoutine() {
        if (routine_ && owner_) owner_->StopRoutine(routine_);
        routine_ = 0;
    }

    Component* owner_;
    std::map<E, Actions> actions_;
    std::optional<E> current_;
    std::optional<E> last_;
    std::optional<E> queued_;
    RoutineId routine_ = 0;
    bool changing_ = false;
};

}  // namespace ff
