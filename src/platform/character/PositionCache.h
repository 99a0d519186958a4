#pragma once
/// An entity's world position, worked out again only when a transform on its way to the root
/// changed. Working it out turns through every parent's rotation; scenery that never moves asks
/// for it every frame. The answer is the same float the entity gives (the same sum, in the same
/// order), since it is the entity's own answer kept.
///
/// Stale when: an entity of the chain bumped its transform version (every pose setter and every
/// reparenting does), or the chain is another one (other entity, other parents, other depth).
/// Chains deeper than kDepth are not kept. Meant for an entity that outlives the cache (a
/// component's own): a destroyed entity's address may come back as another's.
#include <array>

#include "platform/core/Entity.h"
#include "platform/core/Math.h"

namespace ff {

class PositionCache {
public:
    static constexpr int kDepth = 8;

    Vec2 Of(const Entity& e) {
        int depth = 0;
        bool same = true;
        for (const Entity* x = &e; x; x = x->parent(), ++depth) {
            if (depth == kDepth) return e.position();
            if (depth >= depth_ || chain_[size_t(depth)] != x || versions_[size_t(depth)] != x->transformVersion())
                same = false;
        }
        if (same && depth == depth_) return position_;
        depth_ = 0;
        for (const Entity* x = &e; x; x = x->parent(), ++depth_) {
            chain_[size_t(depth_)] = x;
            versions_[size_t(depth_)] = x->transformVersion();
        }
        position_ = e.position();
        return position_;
    }

    /// Forgets the kept answer (the next call works it out).
    void Reset() { depth_ = 0; }

private:
    std::array<const Entity*, kDepth> chain_{};
    std::array<unsigned, kDepth> versions_{};
    int depth_ = 0;  // 0: nothing kept
    Vec2 position_;
};

}  // namespace ff
