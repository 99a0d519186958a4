#pragma once
/// A loaded scene: its root entities, the update list of their components, the routines, timers
/// and tweens that run on its loop, and the systems modules add to it. Destroying the scene
/// destroys everything in it; loading another scene does that.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/Entity.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneSystem.h"
#include "platform/core/Timers.h"
#include "platform/core/Tween.h"
#include "platform/core/TypeSlot.h"

namespace ff {

class Engine;

class Scene {
public:
    Scene(Engine& engine, std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Engine& engine() const { return engine_; }
    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }

    /// Makes an entity (active) under `parent`, or as a root when `parent` is null.
    Entity* CreateEntity(std::string name, Entity* parent = nullptr);
    /// Destroys the entity and its subtree at the end of the frame.
    void Destroy(Entity* entity);
    void Destroy(Component* component);
    /// Destroys at once. Not for use while the entity's own hooks run.
    void DestroyImmediate(Entity* entity);

    int RootCount() const { return int(roots_.size()); }
    Entity* Root(int i) const { return roots_[size_t(i)].get(); }

    /// An active entity by name, or by path "Root/Child/Leaf" from a root.
    Entity* Find(std::string_view nameOrPath) const;
    Entity* FindWithTag(std::string_view tag) const;
    std::vector<Entity*> FindAllWithTag(std::string_view tag) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (auto& r : roots_)
            if (auto* t = r->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto& r : roots_) {
            auto part = r->GetComponentsInChildren<T>(includeInactive);
            out.insert(out.end(), part.begin(), part.end());
        }
        return out;
    }

    RoutineScheduler& routines() { return routines_; }
    TimerService& timers() { return timers_; }
    TweenService& tweens() { return tweens_; }
    RoutineScheduler::Clock Clock() const;

    /// The scene's system of kind T, made on first use: T(Scene&).
    template <class T>
    T& System() {
        const size_t slot = TypeSlot::Of<T>();
        if (slot < systemBySlot_.size() && systemBySlot_[slot]) return static_cast<T&>(*systemBySlot_[slot]);
        auto sys = std::make_unique<T>(*this);  // may make other systems
        T& ref = *sys;
        systems_.emplace(std::type_index(typeid(T)), std::move(sys));
        systemOrder_.push_back(&ref);
        if (systemBySlot_.size() <= slot) systemBySlot_.resize(slot + 1, nullptr);
        systemBySlot_[slot] = &ref;
        return ref;
    }
    template <class T>
    T* FindSystem() const {
        const size_t slot = TypeSlot::Of<T>();
        return slot < systemBySlot_.size() ? static_cast<T*>(systemBySlot_[slot]) : nullptr;
    }

    // The loop, driven by the engine.
    void RunFixedUpdate(float dt);
    void RunUpdate();
    void RunRoutinesAndTimers();
    void RunLateUpdate();
    void EndOfFrame();
    void BroadcastPause(bool paused);
    void BroadcastFocus(bool focused);
    void BroadcastQuit();

    /// Counts transform changes of any entity of the scene; unchanged means nothing moved.
    uint64_t transformEpoch() const { return transformEpoch_; }
    /// Counts only the transform changes that can move a collider or a body: a weapon turning
    /// in a hand or a sprite bobbing leaves it alone, so physics queries need not resync.
    uint64_t physicsEpoch() const { return physicsEpoch_; }
    /// The last hierarchyVersion given out: unchanged means no entity of the scene gained or
    /// lost a child or a component, moved among its siblings or had its active flag set; a
    /// root's own flag and a root made or removed are not counted (no parent records them).
    uint64_t hierarchyClock() const { return hierarchyClock_; }

    /// Visits every component in creation order (live ones only).
    void ForEachComponent(const std::function<void(Component&)>& fn);
    size_t ComponentCount() const { return liveComponents_; }

private:
    friend class Entity;
    friend class Component;
    void Register(Component* c);
    void Unregister(Component* c);
    // Per-phase lists of the live components, in creation order like the update list: those
    // still to start, and those whose Update, LateUpdate or FixedUpdate is not known unused.
    // A phase visits only these, so idle and pooled components cost nothing a frame.
    enum Phase { kStartPhase, kUpdatePhase, kLateUpdatePhase, kFixedUpdatePhase, kPhaseCount };
    struct PhaseEntry {
        uint64_t order;
        Component* component;
    };
    struct PhaseList {
        std::vector<PhaseEntry> items;  // by creation order
        uint64_t version = 0;           // bumped on every change
        /// The first entry made after `order`.
        std::vector<PhaseEntry>::iterator After(uint64_t order);
    };
    /// Puts the component in or takes it out of each phase list after its live state changed.
    void LiveChanged(Component* c);
    void Place(int phase, Component* c, bool listed);
    template <void (Component::*Hook)(), int Phase, unsigned char Plain>
    void RunPhase();
    void DestroyNow(Entity* e);
    void DestroyComponentNow(Component* c);
    void MarkDestroying(Entity* e);
    std::vector<std::unique_ptr<Entity>>& SiblingsOf(Entity* e);

    Engine& engine_;
    std::string name_;
    int buildIndex_;
    std::vector<std::unique_ptr<Entity>> roots_;
    std::vector<Component*> components_;  // update list; null where one was removed
    std::array<PhaseList, kPhaseCount> phases_;
    uint64_t nextOrder_ = 1;  // 0 stays below every entry
    size_t liveComponents_ = 0;
    // Removed entries of the update list, and the first of them: the list is closed up from
    // there once they are an eighth of it, so a frame that destroys a few things does not
    // renumber every component.
    size_t holes_ = 0;
    size_t firstHole_ = 0;
    std::vector<Ref<Entity>> destroyEntities_;
    std::vector<Ref<Component>> destroyComponents_;
    // The queues taken at the end of a frame, kept for their storage.
    std::vector<Ref<Entity>> destroyingEntities_;
    std::vector<Ref<Component>> destroyingComponents_;
    uint64_t hierarchyClock_ = 0;  // the last hierarchyVersion given out
    RoutineScheduler routines_;
    TimerService timers_;
    TweenService tweens_;
    std::unordered_map<std::type_index, std::unique_ptr<SceneSystem>> systems_;
    std::vector<SceneSystem*> systemOrder_;
    std::vector<SceneSystem*> systemBySlot_;  // the systems by TypeSlot of their kind, null where none
    // Remembered FindWithTag answers, good while tagEpoch_ stands.
    struct TagLookup {
        std::string tag;
        Entity* found;
        uint64_t epoch;
    };
    static constexpr size_t kMaxTagLookups = 8;
    mutable std::vector<TagLookup> tagLookups_;
    uint64_t tagEpoch_ = 1;
    uint64_t transformEpoch_ = 0;
    uint64_t physicsEpoch_ = 0;
};

}  // namespace ff
