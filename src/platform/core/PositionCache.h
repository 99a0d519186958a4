#pragma once
/// An entity's world position, worked out again only when a transform on its way to the root
/// changed. Working it out turns through every parent's rotation; scenery that never moves asks
/// for it every frame. The answer is the same float the entity gives, since it is the entity's
/// own answer kept.
///
/// Stale when its ChainWatch sees a move or another chain (other entity, other parents, other
/// depth). Chains deeper than the watch compares link by link are not kept. Meant for an entity
/// that outlives the cache (a component's own): a destroyed entity's address may come back as
/// another's.
#include "platform/core/ChainWatch.h"
#include "platform/core/Entity.h"
#include "platform/core/Math.h"

namespace ff {

class PositionCache {
public:
    static constexpr int kDepth = ChainWatch::kKept;

    Vec2 Of(const Entity& e) {
        if (watch_.Look(&e) != ChainWatch::Change::None || !watch_.exact()) position_ = e.position();
        return position_;
    }

    /// Forgets the kept answer (the next call works it out).
    void Reset() { watch_.Forget(); }

private:
    ChainWatch watch_;
    Vec2 position_;
};

}  // namespace ff
