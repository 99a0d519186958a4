#pragma once
/// One oscillator of the synthesiser: band-limited square (with duty) and saw, triangle, sine,
/// white-ish noise (sample-and-hold at the oscillator's frequency) and the short-period "metal"
/// noise of old sound chips. Deterministic: the noise is its own generator seeded per note, so
/// rendering never touches the game's shared random source.
#include <array>
#include <cmath>
#include <cstdint>

namespace ff {

/// sin(2π·cycles) from a table with linear steps (error about 1e-6): the synthesiser's sines and
/// FM run on it, several times faster than the library call.
inline float TableSin(double cycles) {
    static constexpr int kSize = 2048;
    static const std::array<float, kSize + 1> table = [] {
        std::array<float, kSize + 1> t{};
        for (int i = 0; i <= kSize; ++i) t[size_t(i)] = float(std::sin(6.283185307179586 * i / kSize));
        return t;
    }();
    double x = (cycles - std::floor(cycles)) * kSize;
    int i = int(x);
    float frac = float(x - i);
    return table[size_t(i)] + (table[size_t(i) + 1] - table[size_t(i)]) * frac;
}

enum class Wave { Square, Triangle, Saw, Sine, Noise, Metal };

class Oscillator {
public:
    Oscillator(Wave wave, uint32_t seed, double startPhase = 0.0)
        : wave_(wave), phase_(startPhase), rng_(seed ? seed : 0x9E3779B9u) {
        held_ = NextNoise();
    }

    /// The next sample in [-1, 1]. `step` is frequency / sample rate; `phaseMod` is added to the
    /// phase (in cycles) for FM on the sine.
    float Next(double step, float duty, double phaseMod = 0.0) {
        if (step > 0.5) step = 0.5;
        float v = 0.f;
        switch (wave_) {
            case Wave::Sine: {
                v = TableSin(phase_ + phaseMod);
                break;
            }
            case Wave::Triangle:
                // Starts at zero going up, so a note does not begin with a jump.
                v = float(phase_ < 0.25 ? 4 * phase_ : (phase_ < 0.75 ? 2 - 4 * phase_ : 4 * phase_ - 4));
                break;
            case Wave::Saw:
                v = float(2 * phase_ - 1 - Blep(phase_, step));
                break;
            case Wave::Square: {
                double d = duty < 0.02f ? 0.02 : (duty > 0.98f ? 0.98 : duty);
                double s = phase_ < d ? 1.0 : -1.0;
                s += Blep(phase_, step);
                double q = phase_ + 1.0 - d;
                s -= Blep(q - std::floor(q), step);
                v = float(s - (2 * d - 1));  // no DC: thin pulses stay centred
                break;
            }
            case Wave::Noise:
            case Wave::Metal:
                noisePhase_ += step * 2;  // a new value twice a cycle, like a chip's noise clock
                while (noisePhase_ >= 1.0) {
                    noisePhase_ -= 1.0;
                    held_ = wave_ == Wave::Noise ? NextNoise() : NextMetal();
                }
                v = held_;
                break;
        }
        phase_ += step;
        if (phase_ >= 1.0) phase_ -= std::floor(phase_);
        return v;
    }

private:
    // Polynomial band-limited step: rounds the jumps of square and saw to tame aliasing.
    static double Blep(double t, double dt) {
        if (t < dt) {
            t /= dt;
            return t + t - t * t - 1.0;
        }
        if (t > 1.0 - dt) {
            t = (t - 1.0) / dt;
            return t * t + t + t + 1.0;
        }
        return 0.0;
    }
    float NextNoise() {
        rng_ ^= rng_ << 13;
        rng_ ^= rng_ >> 17;
        rng_ ^= rng_ << 5;
        return float(int32_t(rng_)) * (1.f / 2147483648.f);
    }
    float NextMetal() {
        // 15-bit register with the tap at bit 6: a 93-step cycle with a pitched, metallic ring.
        unsigned bit = (lfsr_ ^ (lfsr_ >> 6)) & 1u;
        lfsr_ = uint16_t((lfsr_ >> 1) | (bit << 14));
        return (lfsr_ & 1u) ? 1.f : -1.f;
    }

    Wave wave_;
    double phase_;
    double noisePhase_ = 0.0;
    uint32_t rng_;
    float held_ = 0.f;
    uint16_t lfsr_ = 1;
};

}  // namespace ff
