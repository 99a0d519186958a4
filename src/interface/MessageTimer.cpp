/*
 * Register stamps a timer with the scene's current game time and queues it with the manager, whose
 * Update first moves queued timers into the running list, then lets each check the clock, and last
 * erases the finished ones.
 */
#include "interface/MessageTimer.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/core/Scene.h"

namespace ff {

void MessageTimer::Register(Scene& scene, std::function<void()> onComplete, float duration) {
    // The cached manager serves only its own scene; for another scene it is looked up again.
    if (!manager || manager->scene() != &scene) {
        manager = scene.FindObjectOfType<MessageTimerManager>(true);
        if (!manager) manager = scene.CreateEntity("MessageTimerManager")->AddComponent<MessageTimerManager>();
    }
    auto timer = std::make_unique<MessageTimer>();
    timer->onComplete = std::move(onComplete);
    timer->duration = duration;
    timer->startTime = scene.engine().time().time;
    manager->AddTimer(std::move(timer));
}

void MessageTimer::Update(double now) {
    // Strictly past: started at 10 with duration 2, it stays quiet at 12 and fires on the next
    // frame.
    if (isDone || now - startTime <= double(duration)) return;
    isDone = true;
    if (onComplete) onComplete();
}

void MessageTimer::MessageTimerManager::AddTimer(std::unique_ptr<MessageTimer> timer) {
    timersToAdd.push_back(std::move(timer));
}

void MessageTimer::MessageTimerManager::Update() {
    for (auto& t : timersToAdd) timers.push_back(std::move(t));
    timersToAdd.clear();
    double now = time().time;
    // Index loop: an action may register a timer, which lands in timersToAdd, not here.
    for (size_t i = 0; i < timers.size(); ++i) timers[i]->Update(now);
    // Erasing waits until the loop is over, so the indices hold while actions run.
    std::erase_if(timers, [](const std::unique_ptr<MessageTimer>& t) { return t->isDone; });
}

}  // namespace ff
