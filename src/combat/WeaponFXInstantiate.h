#pragma once
/// A muzzle effect: `Spawn` clones `fxBlueprint` as a root of the scene with the pose and world
/// scale of `spawnPostion`. Wired to the weapon's use in its template.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/templates/TemplateRef.h"

namespace ff {

class WeaponFXInstantiate : public Component {
public:
    TemplateRef fxBlueprint;
    Ref<Entity> spawnPostion;

    Entity* Spawn();
};

}  // namespace ff
