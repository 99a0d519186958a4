/*
 * Walks from an entity up to its root and compares what it finds with the previous walk, storing
 * the new state as it goes. Reparented outranks Moved when both happened.
 */
#include "platform/core/ChainWatch.h"

#include "platform/core/Entity.h"

namespace ff {

namespace {
// The result depends on the order of the calls, so the same links in another order give another
// hash.
uint64_t Mix(uint64_t h, uint64_t v) { return h ^ (v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2)); }
}  // namespace

ChainWatch::Change ChainWatch::Look(const Entity* e) {
    bool moved = false, reparented = false;
    int i = 0;
    for (; e && i < kKept; e = e->parent(), ++i) {
        unsigned v = e->transformVersion();
        if (i >= length_ || links_[i] != e) {
            reparented = true;
            links_[i] = e;
        } else if (versions_[i] != v) {
            moved = true;
        }
        versions_[i] = v;
    }
    // Catches a chain that only got shorter: with 4 links before and 3 now, all 3 can match and
    // just the count differs.
    if (i != length_) reparented = true;
    length_ = i;
    whole_ = e == nullptr;
    uint64_t shape = 0, versions = 0;
    for (; e; e = e->parent()) {
        uint64_t id = uint64_t(reinterpret_cast<uintptr_t>(e));
        shape = Mix(shape, id);
        versions = Mix(Mix(versions, id), e->transformVersion());
    }
    if (shape != restShape_) reparented = true;
    else if (versions != restVersions_) moved = true;
    restShape_ = shape;
    restVersions_ = versions;
    return reparented ? Change::Reparented : moved ? Change::Moved : Change::None;
}

}  // namespace ff
