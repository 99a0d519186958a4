/*
 * Adds reverb and echo to interleaved stereo buffers. Both effects sum the send to mono, run it
 * through delay lines and add the result to out, which must be at least as long as send. For a
 * looping sound the send is run several times with the delay state carried over and only the last
 * round is written, so the tail of the loop's end already sounds at its start. Otherwise there is
 * one round, and whatever still rings after the last frame of send is dropped.
 */
#include "platform/audio/Reverb.h"

#include <algorithm>
#include <cstddef>

#include "platform/audio/Pcm.h"

namespace ff {

namespace {

// A delay line that feeds back into itself, giving a train of fading echoes one buffer length
// apart. The length must not be zero, and feedback must stay below 1 for the echoes to die away.
class Comb {
public:
    explicit Comb(size_t length) : buffer_(length, 0.f) {}
    float Process(float in, float feedback, float damp) {
        float out = buffer_[index_];
        // A one-pole low-pass inside the loop: the nearer damp is to 1, the faster high
        // frequencies fade with each trip round.
        store_ = out * (1.f - damp) + store_ * damp;
        buffer_[index_] = in + store_ * feedback;
        if (++index_ == buffer_.size()) index_ = 0;
        return out;
    }

private:
    std::vector<float> buffer_;
    size_t index_ = 0;
    float store_ = 0.f;
};

// A short delay with a fixed feedback of 0.5 that thickens the separate echoes of the combs into a
// denser tail.
class AllPass {
public:
    explicit AllPass(size_t length) : buffer_(length, 0.f) {}
    float Process(float in) {
        float delayed = buffer_[index_];
        float out = delayed - in;
        buffer_[index_] = in + delayed * 0.5f;
        if (++index_ == buffer_.size()) index_ = 0;
        return out;
    }

private:
    std::vector<float> buffer_;
    size_t index_ = 0;
};

// The reverb of one output channel: combs in parallel, summed, then all-passes in series. The
// uneven lengths, in samples, keep the echoes from lining up, and a different spread per channel
// makes left and right differ although both get the same mono input.
struct Side {
    std::vector<Comb> combs;
    std::vector<AllPass> passes;
    explicit Side(size_t spread) {
        for (size_t len : {1116u, 1188u, 1277u, 1356u, 1422u, 1491u}) combs.emplace_back(len + spread);
        for (size_t len : {556u, 441u}) passes.emplace_back(len + spread);
    }
    float Process(float in, float feedback, float damp) {
        float sum = 0.f;
        for (auto& c : combs) sum += c.Process(in, feedback, damp);
        for (auto& p : passes) sum = p.Process(sum);
        return sum;
    }
};

/// Rounds a looping sound must go before its tail has settled into the loop; the last is kept.
int LoopPasses(bool loop, double ringSeconds, size_t frames) {
    if (!loop || frames == 0) return 1;
    double seconds = double(frames) / kSampleRate;
    // A 2 s loop with a 2.5 s ring gives 2 warming rounds, so 3 in all. The cap holds very short
    // loops to 9.
    int warm = int(ringSeconds / seconds) + 1;
    return 1 + std::min(warm, 8);
}

}  // namespace

void ApplyReverb(const ReverbParams& p, const std::vector<float>& send, std::vector<float>& out, bool loop) {
    if (p.mix <= 0.f || send.empty()) return;
    // Runs from 0.7 to 0.98, so the combs keep decaying even at full size.
    const float feedback = 0.7f + 0.28f * std::clamp(p.size, 0.f, 1.f);
    const float damp = 0.05f + 0.9f * std::clamp(p.damp, 0.f, 1.f);
    const float inputGain = 0.03f;  // six combs ring loud; keep the send modest
    Side left(0), right(23);
    const size_t frames = send.size() / 2;
    const int passes = LoopPasses(loop, 1.0 + 3.0 * p.size, frames);
    for (int pass = 0; pass < passes; ++pass) {
        const bool write = pass == passes - 1;
        for (size_t f = 0; f < frames; ++f) {
            float in = (send[2 * f] + send[2 * f + 1]) * inputGain;
            float l = left.Process(in, feedback, damp);
            float r = right.Process(in, feedback, damp);
            if (write) {
                out[2 * f] += l * p.mix;
                out[2 * f + 1] += r * p.mix;
            }
        }
    }
}

void ApplyEcho(const EchoParams& p, const std::vector<float>& send, std::vector<float>& out, bool loop) {
    if (p.mix <= 0.f || send.empty()) return;
    // At least one sample, since an empty line could not be indexed; 0.25 s gives 11025.
    const size_t delay = std::max<size_t>(1, size_t(p.seconds * kSampleRate));
    std::vector<float> lineL(delay, 0.f), lineR(delay, 0.f);
    const size_t frames = send.size() / 2;
    size_t at = 0;
    // Twelve repeats: feedback^12 is far below hearing for any sane feedback.
    const int passes = LoopPasses(loop, p.seconds * 12.0, frames);
    for (int pass = 0; pass < passes; ++pass) {
        const bool write = pass == passes - 1;
        for (size_t f = 0; f < frames; ++f) {
            float in = (send[2 * f] + send[2 * f + 1]) * 0.5f;
            // Both lines are read before either is overwritten, as each feeds the other. Input
            // enters on the left only, so an impulse is heard left after one delay, right after
            // two at feedback strength, and left again after three at feedback squared.
            float yl = lineL[at], yr = lineR[at];
            lineL[at] = in + yr * p.feedback;
            lineR[at] = yl * p.feedback;
            if (++at == delay) at = 0;
            if (write) {
                out[2 * f] += yl * p.mix;
                out[2 * f + 1] += yr * p.mix;
            }
        }
    }
}

}  // namespace ff
