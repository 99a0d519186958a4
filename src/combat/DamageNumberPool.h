#pragma once
/// Keeps the floating damage numbers of the game scene for reuse: a number that has risen and
/// faded is switched off and shown again for a later hit, so hits allocate nothing once the
/// fight has warmed up. One component of the game scene, reached through `Instance`; it owns the
/// holder entity of its numbers.
#include "platform/character/ObjectPool.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace ff {

class Template;

class DamageNumberPool : public Component {
public:
    static inline Ref<DamageNumberPool> Instance;
    /// Numbers made when the pool first fills.
    int size = 24;

    /// A number of `t` at `at`, active, ready to be shown.
    Entity* Take(const Template& t, Vec2 at);

    void Awake() override;
    void OnDestroy() override;

private:
    ObjectPool pool_;
    const Template* template_ = nullptr;
};

}  // namespace ff
