#include "combat/MyDestroySelf.h"

#include "platform/core/Entity.h"
#include "platform/core/Scene.h"

namespace ff {

void MyDestroySelf::Start() {
    Ref<Entity> self(entity());
    Scene* s = scene();
    s->timers().After(waitTime, [self, s] {
        if (Entity* e = self.get()) s->Destroy(e);
    }, false, this);
}

}  // namespace ff
