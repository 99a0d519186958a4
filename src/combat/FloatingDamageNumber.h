#pragma once
/// The floating damage number of the "DamageCanvas" template: shows the damage of a hit, rises
/// and fades over `lifeTime`, then removes its entity, or, when it came from a pool
/// (`returnsToPool`), switches it off to be shown again.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace ff {

class WorldText;

class FloatingDamageNumber : public Component {
public:
    /// Default the first world text on the entity or its children.
    Ref<WorldText> text;
    float riseSpeed = 1.f;
    float lifeTime = 0.8f;
    /// Switched off at the end instead of destroyed: the pool that made it shows it again.
    bool returnsToPool = false;

    void ShowDamage(int damage);
    int shownDamage() const { return damage_; }

    void Awake() override;
    void Update() override;

private:
    int damage_ = 0;
    float age_ = 0.f;
    float startAlpha_ = 1.f;
};

}  // namespace ff
