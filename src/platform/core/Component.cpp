/*
 * Drives a component's lifecycle from two inputs, its own enabled flag and its entity's
 * activation. Both lead to Refresh, which compares the wanted state with the current one and runs
 * the hooks for the difference. Routines are kept by the scene under their component, so they can
 * be started only while it is live.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace ff {

Scene* Component::scene() const { return entity_ ? entity_->scene() : nullptr; }
Engine& Component::engine() const { return scene()->engine(); }

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    Refresh();
}

void Component::Refresh() {
    if (!entity_ || !IsAlive()) return;
    // The enabled flag is not asked here, so a disabled component still awakes. The flag is set
    // before the call so that a nested Refresh cannot awake it twice.
    if (!awoken_ && entity_->activeInHierarchy() && !IsDestroying()) {
        awoken_ = true;
        Awake();
    }
    // Worked out after Awake, which may itself have disabled the component; OnEnable is then not
    // run.
    bool should = enabled_ && entity_->activeInHierarchy() && !IsDestroying() && awoken_;
    if (should && !live_) {
        live_ = true;
        entity_->scene()->LiveChanged(this);
        OnEnable();
    } else if (!should && live_) {
        live_ = false;
        entity_->scene()->LiveChanged(this);
        StopAllRoutines();
        OnDisable();
    }
}

RoutineId Component::StartRoutine(Routine routine) {
    // During Awake the component is not live yet, so a routine started there is refused with 0.
    // OnEnable is the first hook that can start one.
    if (!live_) {
        Log::Warning("a routine cannot start on an inactive component of \"" +
                     (entity_ ? entity_->name() : std::string("?")) + "\"");
        return 0;
    }
    Scene* s = scene();
    return s->routines().Start(this, std::move(routine), s->Clock());
}

void Component::StopRoutine(RoutineId id) {
    if (Scene* s = scene()) s->routines().Stop(id);
}

void Component::StopAllRoutines() {
    if (Scene* s = scene()) s->routines().StopAll(this);
}

}  // namespace ff
