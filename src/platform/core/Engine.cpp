/*
 * Runs the game frame by frame and owns the services around the scene. A frame first advances the
 * clock and lets services begin, then takes the active scene through fixed steps, updates,
 * routines, late updates and its end-of-frame work. Scene manager work that must not happen inside
 * a frame comes last.
 */
#include "platform/core/Engine.h"

#include <algorithm>

namespace ff {

Engine::Engine(EngineConfig config)
    : config_(std::move(config)), trace_(time_), resources_(config_.assetsDir), scenes_(*this) {}

Engine::~Engine() {
    scenes_.Unload();
    // Services go in the reverse order of their making: later ones may use earlier ones.
    while (!serviceOrder_.empty()) {
        EngineService* last = serviceOrder_.back();
        serviceOrder_.pop_back();
        // The slot is cleared before the service is deleted, so a FindService call made during its
        // destruction gets null and not a dying object.
        std::replace(bySlot_.begin(), bySlot_.end(), last, static_cast<EngineService*>(nullptr));
        for (auto it = services_.begin(); it != services_.end(); ++it)
            if (it->second.get() == last) {
                services_.erase(it);
                break;
            }
    }
}

void Engine::Frame(float realSeconds) {
    hostLoop_.Yield(config_.headless);
    time_.Advance(realSeconds);
    // Looped by index because a BeginFrame may create another service, which grows the list and
    // would invalidate iterators.
    for (size_t i = 0; i < serviceOrder_.size(); ++i) serviceOrder_[i]->BeginFrame();
    scenes_.SetInFrame(true);
    if (Scene* scene = scenes_.active()) {
        // At most a few fixed steps a frame, so a slow frame cannot snowball.
        fixedAccumulator_ += time_.deltaTime;
        int steps = 0;
        while (fixedAccumulator_ >= time_.fixedDeltaTime && steps < 8) {
            time_.inFixedStep = true;
            scene->RunFixedUpdate(time_.fixedDeltaTime);
            time_.inFixedStep = false;
            fixedAccumulator_ -= time_.fixedDeltaTime;
            ++steps;
        }
        // Drops the time still owed once the cap is reached. With a step of 0.02 s and a frame of
        // 0.5 s, 25 steps are due; 8 run and the other 0.34 s is forgotten.
        if (steps == 8) fixedAccumulator_ = 0.0;
        scene->RunUpdate();
        scene->RunRoutinesAndTimers();
        scene->RunLateUpdate();
        scene->EndOfFrame();
    }
    scenes_.SetInFrame(false);
    scenes_.EndOfFrame();
}

void Engine::NotifyPause(bool paused) {
    if (Scene* s = scenes_.active()) s->BroadcastPause(paused);
}

void Engine::NotifyFocus(bool focused) {
    if (Scene* s = scenes_.active()) s->BroadcastFocus(focused);
}

void Engine::NotifyQuit() {
    quitRequested_ = true;
    // Later calls still request the quit, but components are told only once.
    if (quitNotified_) return;
    quitNotified_ = true;
    if (Scene* s = scenes_.active()) s->BroadcastQuit();
}

}  // namespace ff
