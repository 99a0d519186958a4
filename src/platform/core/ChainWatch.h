#pragma once
/// Tells whether an entity or one of its ancestors moved (a new transform version) or the chain of
/// ancestors itself changed (reparenting) since it last looked. The first links are kept as they
/// are and compared one by one, which is exact and quicker than hashing the usual short chains;
/// links deeper than that are folded into a hash.
#include <cstdint>

namespace ff {

class Entity;

class ChainWatch {
public:
    /// Links compared one by one; a longer chain's rest is hashed.
    static constexpr int kKept = 6;
    enum class Change { None, Moved, Reparented };
    /// Compares the chain of `e` with the one seen last, and remembers the new one.
    Change Look(const Entity* e);
    /// Whether the last chain looked at fit in the kept links, so its None was exact.
    bool exact() const { return length_ >= 0 && whole_; }
    /// Forgets the chain: the next look reports Reparented.
    void Forget() { length_ = -1; }

private:
    const Entity* links_[kKept] = {};
    unsigned versions_[kKept] = {};
    int length_ = -1;  // links kept; -1 before the first look
    bool whole_ = false;  // the last chain ended within the kept links
    uint64_t restShape_ = 0, restVersions_ = 0;  // the links beyond the kept ones
};

}  // namespace ff
