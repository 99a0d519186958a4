#pragma once
/// Sample formats of the game's sound: everything is 44.1 kHz stereo. The synthesiser mixes in
/// `StereoMix` (float, interleaved left/right) and hands out `PcmBuffer` (16-bit, interleaved),
/// the format the mixer device is opened with. Both own their samples.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace ff {

inline constexpr int kSampleRate = 44100;
inline constexpr int kOutputChannels = 2;

/// Float stereo frames while a sound is being made; 1.0 is full scale.
struct StereoMix {
    std::vector<float> samples;  // L, R, L, R, ...

    explicit StereoMix(size_t frames = 0) : samples(frames * 2, 0.f) {}
    size_t frames() const { return samples.size() / 2; }
    float Peak() const;
    /// Scales every sample so the loudest one has magnitude `peak`; silence stays silence.
    void NormaliseTo(float peak);
};

/// 16-bit stereo frames, ready for the device.
struct PcmBuffer {
    std::vector<int16_t> samples;  // L, R, L, R, ...

    size_t frames() const { return samples.size() / 2; }
    double seconds() const { return double(frames()) / kSampleRate; }
    size_t bytes() const { return samples.size() * sizeof(int16_t); }
    /// Largest magnitude of any sample, 0..32768.
    int Peak() const;

    /// Rounds and saturates a float mix into 16-bit samples.
    static PcmBuffer FromMix(const StereoMix& mix);
};

}  // namespace ff
