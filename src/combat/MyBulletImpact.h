#pragma once
/// The impact of a shot: clones `impactBlueprint` where the shot is (an explosion, a splash) and
/// points the clone's touch damage at the side the shot was fired against. Wired to the shot's
/// events in its template.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/templates/TemplateRef.h"

namespace ff {

class Projectile;

class MyBulletImpact : public Component {
public:
    TemplateRef impactBlueprint;
    Ref<Projectile> projectile;

    /// The clone, or null when there is no blueprint.
    Entity* Impact();

    void Awake() override;
};

}  // namespace ff
