/*
 * Hands out damage numbers from an ObjectPool that is filled at the first Take and again whenever
 * a different template is passed.
 */
#include "combat/DamageNumberPool.h"

#include "combat/FloatingDamageNumber.h"
#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/templates/Templates.h"

namespace ff {

void DamageNumberPool::Awake() { Instance = this; }

void DamageNumberPool::OnDestroy() {
    // A newer pool may have taken over Instance by now, and clearing it would cut that one off.
    if (Instance.get() == this) Instance.reset();
    pool_.Clear();
}

Entity* DamageNumberPool::Take(const Template& t, Vec2 at) {
    if (template_ != &t) {
        pool_.Fill(*scene(), engine().Service<Templates>(), t, size, "DamageNumbers");
        template_ = &t;
    }
    Entity* number = pool_.GetPooledObject();
    if (!number) return nullptr;
    if (auto* n = number->GetComponentInChildren<FloatingDamageNumber>(true)) n->returnsToPool = true;
    number->SetPosition(at);
    number->SetActive(true);
    return number;
}

}  // namespace ff
