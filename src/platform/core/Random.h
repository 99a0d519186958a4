#pragma once
/// The game's one shared random source. Its own generator (xoshiro128**) and its own mapping to
/// ranges, so a seed gives the same numbers, and so the same rooms, on every platform and compiler.
#include <cstdint>

#include "platform/core/Math.h"

namespace ff {

class Random {
public:
    static void InitState(int seed);
    /// An integer in [minInclusive, maxExclusive); returns min when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    /// A float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    /// A float in [0, 1].
    static float Value();
    /// A point inside the unit circle, uniformly.
    static Vec2 InsideUnitCircle();
    static uint32_t NextUInt();

    /// The whole generator state, for saving and restoring a sequence.
    struct State {
        uint32_t s[4];
    };
    static State GetState();
    static void SetState(const State& state);
};

}  // namespace ff
