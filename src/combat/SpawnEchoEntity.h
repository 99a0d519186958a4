#pragma once
/// After-images: while enabled, a clone of `echo` is left where the entity is every
/// `spawnInterval` seconds, each removed a second later.
#include "platform/core/Component.h"
#include "platform/templates/TemplateRef.h"

namespace ff {

class SpawnEchoEntity : public Component {
public:
    static constexpr float kEchoLife = 1.f;
    TemplateRef echo;
    float spawnInterval = 0.1f;

    void OnEnable() override;

private:
    Routine Spawn();
};

}  // namespace ff
