#pragma once
/// A behaviour attached to an entity. The entity owns its components; the scene calls their hooks.
///
/// Lifecycle: Awake once, when the entity is first active in the hierarchy (after a template's
/// fields are set); OnEnable each time the component becomes active and enabled; Start once,
/// before its first Update; Update, LateUpdate and FixedUpdate while active and enabled;
/// OnDisable when it stops being so; OnDestroy once, when it is destroyed at the end of a frame.
/// Routines a component starts stop when it is disabled or destroyed.
#include <cstdint>
#include <string>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace ff {

class Entity;
class Scene;
class Engine;
struct Time;
class Collider2D;
struct Collision2D;

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    Entity* entity() const { return entity_; }
    Scene* scene() const;
    Engine& engine() const;
    /// The engine's clock (read by many hooks every frame, so kept at hand from Attach on).
    const Time& time() const { return *time_; }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    /// Enabled and on an entity that is active in the hierarchy.
    bool IsActiveAndEnabled() const { return live_; }
    bool HasStarted() const { return started_; }

    template <class T> T* GetComponent() const;

    /// Runs `routine` up to its first wait, then each frame until it ends. Stops with this component.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    // The base Update, LateUpdate and FixedUpdate mark themselves as not overridden, so the
    // scene stops calling them; an override must not call them.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() { plainHooks_ |= kPlainUpdate; }
    virtual void LateUpdate() { plainHooks_ |= kPlainLateUpdate; }
    virtual void FixedUpdate() { plainHooks_ |= kPlainFixedUpdate; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionStay2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}

    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class Entity;
    friend class Scene;
    /// Brings the component in line with its entity's activation; runs Awake/OnEnable/OnDisable.
    void Refresh();

    static constexpr unsigned char kPlainUpdate = 1, kPlainLateUpdate = 2, kPlainFixedUpdate = 4;

    Entity* entity_ = nullptr;
    const Time* time_ = nullptr;  // its scene's engine's, set with entity_
    int slot_ = -1;  // index in the scene's update list
    uint64_t order_ = 0;             // creation order in the scene
    unsigned char listedIn_ = 0;     // bits of the scene's phase lists holding it
    unsigned char plainHooks_ = 0;   // kPlain* bits of the hooks found not overridden
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;
};

}  // namespace ff
