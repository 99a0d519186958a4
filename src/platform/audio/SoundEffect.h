#pragma once
/// A sound effect preset: layers of voices, each with its own pitch, start delay and held time,
/// optionally repeated (rising blips, rattles), plus an optional room reverb. A looping effect
/// (a ticking clock) has a fixed length and its tails wrap round, so it repeats without a seam.
///
///     {"type": "effect", "peak": 0.7, "layers": [
///         {"wave": "square", "duty": 0.5, "note": "B5", "duration": 0.06, "decay": 0.05, "sustain": 0.8},
///         {"wave": "square", "duty": 0.5, "note": "E6", "delay": 0.06, "duration": 0.25, "release": 0.2}]}
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/audio/Pcm.h"
#include "platform/audio/Reverb.h"
#include "platform/audio/Voice.h"

namespace ff {

struct EffectLayer {
    VoiceParams voice;
    float duration = 0.1f;      // seconds the layer's note is held
    int repeat = 1;             // how many times it sounds
    float repeatEvery = 0.1f;   // seconds between repeats
    float repeatTranspose = 0;  // semitones added per repeat
    float repeatGain = 1.f;     // gain multiplied per repeat
};

class SoundEffect {
public:
    /// Reads an effect preset; nothing (with the reason in `reader`) when it is malformed.
    static std::optional<SoundEffect> Parse(const PresetJson& json, PresetReader& reader);

    bool loops() const { return loop_; }
    /// Seconds of the rendered sound.
    double Seconds() const;
    /// The whole sound at 44.1 kHz stereo, normalised to the preset's peak. Same bytes every time.
    PcmBuffer Render() const;

    const std::vector<EffectLayer>& layers() const { return layers_; }

private:
    std::vector<EffectLayer> layers_;
    ReverbParams reverb_;
    float peak_ = 0.8f;
    bool loop_ = false;
    double length_ = 0;  // > 0: fixed length
    uint32_t seed_ = 1;
};

}  // namespace ff
