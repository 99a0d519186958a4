/*
 * Starts an endless routine on enabling that clones a template at the entity's position and gives
 * each clone its own removal timer. A template that cannot be found or cloned skips only that
 * round.
 */
#include "combat/SpawnEchoEntity.h"

#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/core/Scene.h"
#include "platform/templates/Templates.h"

namespace ff {

void SpawnEchoEntity::OnEnable() { StartRoutine(Spawn()); }

Routine SpawnEchoEntity::Spawn() {
    co_await NextFrame();
    Templates& templates = engine().Service<Templates>();
    for (;;) {
        if (const Template* t = echo.Get(templates))
            if (Entity* e = templates.Instantiate(*t, entity()->position())) {
                e->SetRotation(0.f);
                Ref<Entity> clone(e);
                Scene* s = scene();
                s->timers().After(kEchoLife, [clone, s] {
                    if (Entity* c = clone.get()) s->Destroy(c);
                });
            }
        // An interval of zero or less becomes 0.1 s. At 0.1 s and a life of 1 s, about ten clones
        // exist at once.
        co_await WaitSeconds(spawnInterval > 0.f ? spawnInterval : 0.1f);
    }
}

}  // namespace ff
