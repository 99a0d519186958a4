#pragma once
/// Small dense numbers for C++ types, given out on first use: a table per type (the engine's
/// services, a scene's systems) can then be a vector indexed by them, looked up every frame
/// without the hashing and name comparing of a map keyed by type_info.
#include <atomic>
#include <cstddef>

namespace ff {

class TypeSlot {
public:
    template <class T>
    static size_t Of() {
        static const size_t slot = Next();
        return slot;
    }

private:
    static size_t Next() {
        static std::atomic<size_t> next{0};
        return next++;
    }
};

}  // namespace ff
