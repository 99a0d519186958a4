/*
 * Ties a cloned trail to the time this component is enabled, with `go` carrying it from OnEnable
 * to OnDisable.
 */
#include "combat/TrailDisable.h"

#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/core/Scene.h"
#include "platform/templates/Templates.h"

namespace ff {

void TrailDisable::OnEnable() {
    Templates& templates = engine().Service<Templates>();
    const Template* t = TrailEntity.Get(templates);
    if (!t) return;
    Entity* e = templates.Instantiate(*t, entity()->position(), entity()->parent());
    if (e) e->SetRotation(0.f);
    go = e;
}

void TrailDisable::OnDisable() {
    // The clone is destroyed only while there is a scene, but the reference is dropped either way.
    if (Entity* e = go.get(); e && scene()) scene()->Destroy(e);
    go.reset();
}

}  // namespace ff
