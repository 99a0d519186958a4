#pragma once
/// A fresh trail for every life of a pooled shot: enabling clones `TrailEntity` beside the shot
/// (a child of the shot's parent), disabling destroys it.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/templates/TemplateRef.h"

namespace ff {

class TrailDisable : public Component {
public:
    TemplateRef TrailEntity;
    Ref<Entity> go;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace ff
