/*
 * Measures and scales float mixes and turns them into 16-bit samples.
 */
#include "platform/audio/Pcm.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace ff {

float StereoMix::Peak() const {
    float peak = 0.f;
    for (float s : samples) peak = std::fmax(peak, std::fabs(s));
    return peak;
}

void StereoMix::NormaliseTo(float peak) {
    float current = Peak();
    // Near silence is left as it is, since dividing by it would give a huge or infinite gain.
    if (current <= 1e-9f) return;
    float gain = peak / current;
    for (float& s : samples) s *= gain;
}

int PcmBuffer::Peak() const {
    int peak = 0;
    // Widened to int, so -32768 yields 32768, which int16_t cannot hold.
    for (int16_t s : samples) peak = std::max(peak, std::abs(int(s)));
    return peak;
}

PcmBuffer PcmBuffer::FromMix(const StereoMix& mix) {
    PcmBuffer out;
    out.samples.resize(mix.samples.size());
    for (size_t i = 0; i < mix.samples.size(); ++i) {
        float v = std::nearbyint(mix.samples[i] * 32767.f);
        // Clamped before the cast, because converting an out-of-range float to int16_t is
        // undefined.
        if (v > 32767.f) v = 32767.f;
        if (v < -32768.f) v = -32768.f;
        out.samples[i] = int16_t(v);
    }
    return out;
}

}  // namespace ff
