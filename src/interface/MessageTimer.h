#pragma once
/// One-shot timers of the floating texts: each fires its action once its duration of game time
/// has passed (a paused game holds them). Timers are owned by the scene's `MessageTimerManager`,
/// which `Register` finds or makes; a timer registered during the manager's update is first
/// looked at in the next frame.
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace ff {

class Scene;

class MessageTimer {
public:
    /// Runs the timers of one scene, once a frame, in the order they were registered.
    class MessageTimerManager : public Component {
    public:
        std::vector<std::unique_ptr<MessageTimer>> timers;
        std::vector<std::unique_ptr<MessageTimer>> timersToAdd;

        void AddTimer(std::unique_ptr<MessageTimer> timer);
        void Update() override;
    };

    std::function<void()> onComplete;
    float duration = 0.f;
    /// Game time at creation.
    double startTime = 0.0;
    bool isDone = false;

    /// Starts a timer in `scene`, making an entity "MessageTimerManager" when the scene has no manager.
    static void Register(Scene& scene, std::function<void()> onComplete, float duration);
    /// Fires the action once `now` is past the duration.
    void Update(double now);

    /// The manager the last timer went to; null once its scene is gone.
    static inline Ref<MessageTimerManager> manager;
};

}  // namespace ff
