#pragma once
/// The bullet screen's own random numbers. Comments are drawn from it rather than from the shared
/// source, so turning the bullet screen on or off (or changing its density) never changes what a
/// seed does to rooms and enemies.
#include <cstdint>

namespace ff {

class BulletScreenRandom {
public:
    explicit BulletScreenRandom(uint64_t seed = 0x9E3779B97F4A7C15ull) : state_(seed) {}

    /// An integer in [minInclusive, maxInclusive].
    int RangeInclusive(int minInclusive, int maxInclusive) {
        if (maxInclusive <= minInclusive) return minInclusive;
        const uint64_t span = uint64_t(int64_t(maxInclusive) - minInclusive) + 1;
        return int(int64_t(minInclusive) + int64_t(Next() % span));
    }
    /// A float in [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive) {
        const double unit = double(Next() >> 11) / double((1ull << 53) - 1);
        return float(minInclusive + (maxInclusive - minInclusive) * unit);
    }

private:
    // splitmix64: small state, good spread, the same numbers everywhere.
    uint64_t Next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    uint64_t state_;
};

}  // namespace ff
