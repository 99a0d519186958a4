/*
 * Builds the effect at the chosen point, or at its own entity when none is set, and returns null
 * when the template or the clone is missing.
 */
#include "combat/WeaponFXInstantiate.h"

#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/templates/Templates.h"

namespace ff {

Entity* WeaponFXInstantiate::Spawn() {
    Templates& templates = engine().Service<Templates>();
    const Template* t = fxBlueprint.Get(templates);
    Entity* at = spawnPostion ? spawnPostion.get() : entity();
    if (!t) return nullptr;
    Entity* fx = templates.Instantiate(*t, at->position());
    if (!fx) return nullptr;
    // The clone has no parent, so a world scale can be used as its local scale.
    fx->SetLocalScale(at->lossyScale());
    fx->SetRotation(at->rotation());
    return fx;
}

}  // namespace ff
