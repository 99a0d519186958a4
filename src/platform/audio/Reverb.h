#pragma once
/// A small room reverb (parallel damped combs into all-passes, a little apart left and right) for
/// the sends of tunes and effects. For a looping sound the send is run twice round the loop, so
/// the tail of the loop's end rings into its start and the loop has no seam.
#include <vector>

namespace ff {

struct ReverbParams {
    float mix = 0.f;    // wet level added to the output
    float size = 0.6f;  // 0..1: longer tail
    float damp = 0.4f;  // 0..1: darker tail
};

/// Adds the reverb of `send` (interleaved stereo) into `out` (the same length).
void ApplyReverb(const ReverbParams& params, const std::vector<float>& send, std::vector<float>& out, bool loop);

/// A tempo-synced ping-pong echo: repeats bounce left, right, left, each `feedback` quieter.
struct EchoParams {
    float mix = 0.f;
    float seconds = 0.3f;
    float feedback = 0.35f;
};

void ApplyEcho(const EchoParams& params, const std::vector<float>& send, std::vector<float>& out, bool loop);

}  // namespace ff
