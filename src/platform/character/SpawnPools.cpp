#include "platform/character/SpawnPools.h"

#include "platform/character/PooledEffect.h"
#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/core/Scene.h"
#include "platform/templates/Templates.h"

namespace ff {

ObjectPool* SpawnPools::PoolOf(const Template& t) const {
    for (auto& [key, pool] : pools_)
        if (key == &t) return pool.get();
    return nullptr;
}

Entity* SpawnPools::Spawn(const Template& t, Vec2 position) {
    ObjectPool* pool = PoolOf(t);
    if (!pool) {
        pools_.emplace_back(&t, std::make_unique<ObjectPool>());
        pool = pools_.back().second.get();
    }
    // First use, or someone destroyed the holder (and the clones with it): fill it again.
    if (!pool->holder()) pool->Fill(scene_, scene_.engine().Service<Templates>(), t, kInitialSize, "[Pool] " + t.name());
    Entity* e = pool->GetPooledObject();
    if (!e) return nullptr;
    if (auto* mark = e->GetComponent<PooledEffect>()) {
        mark->Restore();
    } else {
        // First use of this clone: it is as built, so that is what later uses go back to.
        e->AddComponent<PooledEffect>()->Record();
    }
    e->SetPosition(position);
    e->SetActive(true);
    return e;
}

}  // namespace ff
