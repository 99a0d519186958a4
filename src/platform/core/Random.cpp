/*
 * Keeps one generator state that every draw advances through NextUInt, so an added, dropped or
 * reordered draw changes the results that follow. InitState spreads a seed over the four state
 * words with SplitMix; GetState and SetState copy the words out and back to replay a sequence.
 */
#include "platform/core/Random.h"

namespace ff {

namespace {
// Class-wide: the game has exactly one random source.
Random::State g_state{{0x9E3779B9u, 0x243F6A88u, 0xB7E15162u, 0x12345678u}};

uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

uint32_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return uint32_t((z ^ (z >> 31)) >> 16);
}
}  // namespace

void Random::InitState(int seed) {
    uint64_t x = uint64_t(uint32_t(seed));
    for (auto& s : g_state.s) s = SplitMix(x);
    // An all-zero state would stay zero forever, since shifts and xors of zeros give zeros.
    if ((g_state.s[0] | g_state.s[1] | g_state.s[2] | g_state.s[3]) == 0) g_state.s[0] = 1;
}

uint32_t Random::NextUInt() {
    uint32_t* s = g_state.s;
    uint32_t result = Rotl(s[1] * 5, 7) * 9;
    uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 11);
    return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
    // An empty range makes no draw, so the sequence does not advance.
    if (maxExclusive <= minInclusive) return minInclusive;
    uint64_t span = uint64_t(int64_t(maxExclusive) - int64_t(minInclusive));
    // Multiply-shift maps 32 random bits onto the span without a modulo bias worth speaking of.
    uint64_t r = (uint64_t(NextUInt()) * span) >> 32;
    // For Range(0, 6), a draw of 2^31 gives r = 2^31 * 6 / 2^32 = 3.
    return int(int64_t(minInclusive) + int64_t(r));
}

float Random::Value() {
    // 24 bits map exactly onto floats in [0, 1]; both ends reachable.
    return float(NextUInt() >> 8) / float((1u << 24) - 1);
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

// Points in the square's corners are rejected and drawn again, so the number of draws varies, two
// per try.
Vec2 Random::InsideUnitCircle() {
    for (;;) {
        Vec2 p{Range(-1.f, 1.f), Range(-1.f, 1.f)};
        if (p.SqrLength() <= 1.f) return p;
    }
}

Random::State Random::GetState() { return g_state; }
void Random::SetState(const State& state) { g_state = state; }

}  // namespace ff
