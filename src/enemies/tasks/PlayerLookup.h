#pragma once
/// The active entity tagged "Player", remembered between ticks: a task that asks every tick
/// walks the scene only while there is no player or the one it knew is gone, hidden or retagged.
#include "platform/core/Entity.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"

namespace ff {

class PlayerLookup {
public:
    static constexpr const char* kTag = "Player";

    /// The player of `from`'s scene, or null.
    Entity* Find(const Entity* from) {
        Entity* known = player_.get();
        if (known && known->activeInHierarchy() && !known->IsDestroying() && known->CompareTag(kTag)) return known;
        player_ = (from && from->scene()) ? from->scene()->FindWithTag(kTag) : nullptr;
        return player_.get();
    }

private:
    Ref<Entity> player_;
};

}  // namespace ff
