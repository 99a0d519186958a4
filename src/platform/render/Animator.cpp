/*
 * Plays one state of a controller at a time and moves between states when transition conditions
 * hold. Setting a controller fills the parameter values and enters the default state; each update
 * then advances the state's time, shows the frame, raises events and takes at most one transition.
 * Entering a state gathers the transitions that may leave it, and their conditions are tested
 * again only after a parameter call or a change in whether the clip has played through.
 */
#include "platform/render/Animator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/core/Time.h"
#include "platform/render/AnimationClip.h"
#include "platform/render/AnimationLibrary.h"
#include "platform/render/SpriteRenderer.h"

namespace ff {

using PT = AnimatorController::ParamType;

// Drops the old state at once. Without an entity the path just waits, because the library is
// reached through the engine.
void Animator::SetController(std::string_view path) {
    pendingPath_ = path;
    controller_ = nullptr;
    state_ = -1;
    clip_ = nullptr;
    if (entity()) Resolve();
}

void Animator::SetController(const AnimatorController* controller) {
    pendingPath_.clear();
    controller_ = controller;
    values_.clear();
    state_ = -1;
    clip_ = nullptr;
    quiet_ = false;
    if (!controller_) return;
    // One value per parameter at the same index; triggers start unset whatever their default says.
    for (const auto& p : controller_->parameters) values_.push_back(p.type == PT::Bool && p.defaultValue ? 1 : 0);
    // A transition enters the list at most once, so filling it on each state change needs no
    // further allocation.
    candidates_.reserve(controller_->transitions.size());
    if (!controller_->states.empty()) Enter(controller_->defaultState);
}

void Animator::ResolvePending() {
    if (!entity()) return;
    // Taken out first because SetController clears pendingPath_, and the path is still needed
    // afterwards.
    std::string path = std::move(pendingPath_);
    pendingPath_.clear();
    SetController(engine().Service<AnimationLibrary>().Controller(path));
    controllerPath_ = path;
}

void Animator::Awake() { Resolve(); }

// The trigger stays set until a transition uses it, ResetTrigger clears it or the controller is
// set again. Unknown names and parameters of another type are ignored.
void Animator::SetTrigger(std::string_view name) {
    Resolve();
    if (!controller_) return;
    int i = controller_->ParameterIndex(name);
    if (i >= 0 && controller_->parameters[size_t(i)].type == PT::Trigger) {
        values_[size_t(i)] = 1;
        quiet_ = false;
    }
}

void Animator::ResetTrigger(std::string_view name) {
    Resolve();
    if (!controller_) return;
    int i = controller_->ParameterIndex(name);
    if (i >= 0 && controller_->parameters[size_t(i)].type == PT::Trigger) {
        values_[size_t(i)] = 0;
        quiet_ = false;
    }
}

void Animator::SetBool(std::string_view name, bool value) {
    Resolve();
    if (!controller_) return;
    int i = controller_->ParameterIndex(name);
    if (i >= 0 && controller_->parameters[size_t(i)].type == PT::Bool) {
        values_[size_t(i)] = value ? 1 : 0;
        quiet_ = false;
    }
}

bool Animator::GetBool(std::string_view name) const {
    if (!controller_) return false;
    int i = controller_->ParameterIndex(name);
    return i >= 0 && controller_->parameters[size_t(i)].type == PT::Bool && values_[size_t(i)] != 0;
}

bool Animator::GetTrigger(std::string_view name) const {
    if (!controller_) return false;
    int i = controller_->ParameterIndex(name);
    return i >= 0 && controller_->parameters[size_t(i)].type == PT::Trigger && values_[size_t(i)] != 0;
}

// Enters the state without testing transitions; naming the current state restarts it.
void Animator::Play(std::string_view state) {
    Resolve();
    if (!controller_) return;
    int i = controller_->StateIndex(state);
    if (i >= 0) Enter(i);
}

// Puts the parameters back to their defaults and starts again from the default state.
void Animator::Rebind() {
    Resolve();
    if (controller_) SetController(controller_);
}

std::string_view Animator::currentState() const {
    if (!controller_ || state_ < 0) return {};
    return controller_->states[size_t(state_)].name;
}

const Sprite* Animator::currentSprite() const {
    if (!controller_ || state_ < 0 || lastFrame_ < 0) return nullptr;
    const AnimationClip* clip = controller_->states[size_t(state_)].clip;
    if (!clip || clip->frames.empty()) return nullptr;
    int n = int(clip->frames.size());
    // lastFrame_ counts on across passes: 9 in a looping clip of 4 frames is frame 1.
    return clip->frames[size_t(clip->loop ? lastFrame_ % n : std::min(lastFrame_, n - 1))];
}

float Animator::normalizedTime() const {
    if (!controller_ || state_ < 0) return 0.f;
    const AnimationClip* clip = controller_->states[size_t(state_)].clip;
    float len = clip ? clip->length() : 0.f;
    // Not wrapped, so 2.5 is halfway through the third pass. A state without a playable length
    // reads as finished.
    return len > 0 ? stateTime_ / len : 1.f;
}

void Animator::Listen(Object* owner, std::function<void(const AnimatorEvent&)> fn) {
    listeners_.push_back({owner != nullptr, Ref<Object>(owner), std::move(fn)});
}

void Animator::Raise(const AnimatorEvent& e) {
    size_t count = listeners_.size();  // listeners added meanwhile hear the next event
    // The second bound matters when a listener raises an event itself and that inner call removes
    // dead listeners.
    for (size_t i = 0; i < count && i < listeners_.size(); ++i) {
        if (listeners_[i].hasOwner && !listeners_[i].owner) continue;
        // Copied, since the call may add listeners and so move the vector's storage under the
        // running function.
        auto fn = listeners_[i].fn;
        fn(e);
    }
    std::erase_if(listeners_, [](const Listener& l) { return l.hasOwner && !l.owner; });
}

void Animator::Enter(int state) {
    if (!controller_ || state < 0 || size_t(state) >= controller_->states.size()) return;
    state_ = state;
    const auto& st = controller_->states[size_t(state)];
    stateRecord_ = &st;
    clip_ = st.clip && !st.clip->frames.empty() ? st.clip : nullptr;
    clipLength_ = clip_ ? clip_->length() : 0.f;
    stateTime_ = 0.f;
    lastFrame_ = -1;
    // An empty range, from 1 down to 0, so the first ShowFrame has to work out the frame.
    steadyFrom_ = 1.f;
    steadyUntil_ = 0.f;
    endRaised_ = false;
    candidates_.clear();
    quiet_ = false;
    const auto& all = controller_->transitions;
    // Transitions from any state go in first, then those of this state, both in the controller's
    // order. TakeTransitions uses the first that holds, so this order is their priority.
    for (int pass = 0; pass < 2; ++pass)
        for (size_t i = 0; i < all.size(); ++i) {
            const auto& t = all[i];
            if ((pass == 0) != (t.from < 0) || (pass == 1 && t.from != state_)) continue;
            // A lasting condition must not restart the state it already shows every frame;
            // a trigger may (a second hit replays the hurt clip).
            if (t.from < 0 && t.to == state_ && t.trigger < 0) continue;
            candidates_.push_back(int(i));
        }
    // Shows the first frame right away, which also raises the events on frame 0.
    ShowFrame();
}

bool Animator::TakeTransitions() {
    if (!controller_ || state_ < 0) return false;
    // A state without a clip counts as played at once, and a looping clip from the end of its
    // first pass.
    bool played = !clip_ || stateTime_ >= clipLength_;
    // Nothing a transition looks at has changed since none held.
    if (quiet_ && played == quietPlayed_) return false;
    auto holds = [&](const AnimatorController::Transition& t) {
        if (t.trigger >= 0 && !values_[size_t(t.trigger)]) return false;
        if (t.boolParam >= 0 && (values_[size_t(t.boolParam)] != 0) != t.boolValue) return false;
        if (t.onExit && !played) return false;
        return true;
    };
    for (int i : candidates_) {
        const auto& t = controller_->transitions[size_t(i)];
        if (!holds(t)) continue;
        // Only the trigger of the transition taken is used up; others stay set for the next state.
        if (t.trigger >= 0) values_[size_t(t.trigger)] = 0;
        Enter(t.to);  // makes the list again: nothing of it is read after this
        return true;
    }
    quiet_ = true;
    quietPlayed_ = played;
    return false;
}

// The frame without wrapping for loops: 1.25 seconds at 8 fps is 10, even with 4 frames. Needs a
// clip with frames, which Enter ensures for clip_.
int Animator::FrameAt(float t) const {
    const int n = int(clip_->frames.size());
    int absolute = clip_->fps > 0 ? int(std::floor(t * clip_->fps + 1e-4f)) : 0;
    if (!clip_->loop && absolute > n - 1) absolute = n - 1;
    return absolute;
}

void Animator::ShowFrame() {
    if (!controller_ || state_ < 0 || !clip_) return;
    // Taken before any listener runs: one may enter another state meanwhile.
    const AnimatorController::State* st = stateRecord_;
    const AnimationClip* clip = clip_;
    const int n = int(clip->frames.size());
    const bool loop = clip->loop;
    const float length = clipLength_;
    // Frames passed since the last look, counted without wrapping so events fire once a pass.
    const float t = stateTime_;
    int absolute = lastFrame_;
    // Within the known range the frame cannot have changed, so the division into frames is
    // skipped.
    if (!(t >= steadyFrom_ && t <= steadyUntil_)) {
        absolute = FrameAt(t);
        // The frame only grows with the time, so it holds up to a time that shows it too.
        steadyFrom_ = t;
        steadyUntil_ = t;
        if (!(clip->fps > 0) || (!loop && absolute >= n - 1)) {
            steadyUntil_ = std::numeric_limits<float>::infinity();  // no rate, or held on the last frame
        } else {
            // Just short of the next frame: at 8 fps, frame 3 is trusted up to 3.99 / 8 = 0.49875
            // seconds. FrameAt confirms it, in case rounding disagrees.
            const float last = (float(absolute + 1) - 0.01f) / clip->fps;
            if (last > t && FrameAt(last) == absolute) steadyUntil_ = last;
        }
    }
    if (absolute != lastFrame_) {
        if (!clip->events.empty()) {
            // A long step from frame 2 to 5 still raises the events of 3, 4 and 5, in order.
            for (int f = lastFrame_ + 1; f <= absolute; ++f)
                for (const auto& ev : clip->events)
                    if (ev.frame == f % n) Raise({AnimatorEvent::Kind::ClipEvent, st->name, ev.name});
        }
        lastFrame_ = absolute;
        if (!renderer_) renderer_ = GetComponent<SpriteRenderer>();
        if (SpriteRenderer* r = renderer_.get()) r->sprite = clip->frames[size_t(loop ? absolute % n : absolute)];
    }
    if (!loop && !endRaised_ && stateTime_ >= length) {
        endRaised_ = true;
        Raise({AnimatorEvent::Kind::ClipEnded, st->name, {}});
    }
}

void Animator::Advance(float seconds) {
    Resolve();
    if (!controller_ || state_ < 0) return;
    stateTime_ += seconds * speed * stateRecord_->speed;
    // Shown before transitions are tested, so the last frame and the end event come before an exit
    // transition leaves the state.
    ShowFrame();
    TakeTransitions();
}

void Animator::Update() {
    const Time& t = time();
    Advance(unscaledTime ? t.unscaledDeltaTime : t.deltaTime);
}

}  // namespace ff
