#include "combat/MyDestroySelf.h"

#include "platform/character/PooledEffect.h"
#include "platform/core/Entity.h"
#include "platform/core/Scene.h"

namespace ff {

void MyDestroySelf::OnEnable() {
    pooled_ = PooledEffect::Holds(*entity());
    if (!pooled_) return;
    // Only `this` captured: the timer goes with its owner, and the action needs no allocation.
    timer_ = scene()->timers().After(waitTime, [this] {
        timer_ = 0;
        entity()->SetActive(false);
    }, false, this);
}

void MyDestroySelf::Start() {
    if (pooled_) return;
    Ref<Entity> self(entity());
    Scene* s = scene();
    s->timers().After(waitTime, [self, s] {
        if (Entity* e = self.get()) s->Destroy(e);
    }, false, this);
}

void MyDestroySelf::OnDisable() {
    // Switched off early (the pool cleared, its holder moved): the next use times itself.
    if (timer_ && scene()) scene()->timers().Cancel(timer_);
    timer_ = 0;
}

}  // namespace ff
