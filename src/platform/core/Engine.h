#pragma once
/// The engine: clocks, the scene list and the loaded scene, the event bus, the trace, app
/// resources and the engine-wide services that modules add (input, audio, stores). One frame of
/// the game is one call of `Frame`; the app shell calls it in a loop, tests call it directly.
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/EventBus.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/HostLoop.h"
#include "platform/core/Trace.h"
#include "platform/core/TypeSlot.h"

namespace ff {

struct EngineConfig {
    std::string assetsDir = "assets";
    std::string dataDir = ".";
    bool headless = true;
};

/// An engine-wide service, made on first use with T(Engine&); destroyed after the scene.
class EngineService {
public:
    virtual ~EngineService() = default;
    /// Runs at the start of every frame, before the scene's updates.
    virtual void BeginFrame() {}
};

class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    const EngineConfig& config() const { return config_; }
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    SceneManager& scenes() { return scenes_; }
    Scene* activeScene() const { return scenes_.active(); }
    EventBus& events() { return events_; }
    Trace& trace() { return trace_; }
    Resources& resources() { return resources_; }

    /// Runs one frame of `realSeconds` real time: fixed steps, updates, routines, timers, tweens,
    /// late updates, end-of-frame work, then pending scene loads.
    void Frame(float realSeconds);

    void NotifyPause(bool paused);
    void NotifyFocus(bool focused);
    /// Tells every component that the app quits; the loop ends after this frame.
    void NotifyQuit();
    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    template <class T>
    T& Service() {
        const size_t slot = TypeSlot::Of<T>();
        if (slot < bySlot_.size() && bySlot_[slot]) return static_cast<T&>(*bySlot_[slot]);
        auto s = std::make_unique<T>(*this);  // may make other services
        T& ref = *s;
        services_.emplace(std::type_index(typeid(T)), std::move(s));
        serviceOrder_.push_back(&ref);
        Remember(slot, &ref);
        return ref;
    }
    template <class T>
    T* FindService() const {
        const size_t slot = TypeSlot::Of<T>();
        return slot < bySlot_.size() ? static_cast<T*>(bySlot_[slot]) : nullptr;
    }
    /// Replaces the service of kind T (tests put fakes in).
    template <class T>
    T& SetService(std::unique_ptr<T> s) {
        T& ref = *s;
        auto key = std::type_index(typeid(T));
        if (auto it = services_.find(key); it != services_.end()) std::erase(serviceOrder_, it->second.get());
        services_[key] = std::move(s);
        serviceOrder_.push_back(&ref);
        Remember(TypeSlot::Of<T>(), &ref);
        return ref;
    }

private:
    EngineConfig config_;
    Time time_;
    EventBus events_;
    Trace trace_;
    HostLoop hostLoop_;
    Resources resources_;
    void Remember(size_t slot, EngineService* s) {
        if (bySlot_.size() <= slot) bySlot_.resize(slot + 1, nullptr);
        bySlot_[slot] = s;
    }
    std::unordered_map<std::type_index, std::unique_ptr<EngineService>> services_;
    std::vector<EngineService*> serviceOrder_;
    std::vector<EngineService*> bySlot_;  // the services by TypeSlot of their kind, null where none
    SceneManager scenes_;  // last: scenes go before the services they use
    double fixedAccumulator_ = 0.0;
    bool quitRequested_ = false;
    bool quitNotified_ = false;
};

}  // namespace ff
