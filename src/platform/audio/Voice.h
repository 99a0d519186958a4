#pragma once
/// One sounding part of an instrument or effect: oscillator, ADSR envelope, pitch movement
/// (slide, vibrato, arpeggio), duty modulation, FM, a sweepable filter, tremolo and drive.
/// `VoiceParams` is the plain definition read from a preset; `RenderVoice` makes its samples
/// for one note into a caller's scratch buffer. Nothing here keeps state between notes.
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "platform/audio/Filter.h"
#include "platform/audio/Oscillator.h"
#include "platform/audio/PresetReader.h"

namespace ff {

enum class PitchCurve { Linear, Fast };

struct VoiceParams {
    Wave wave = Wave::Square;
    float duty = 0.5f;       // square only
    float pwmDepth = 0.f;    // duty wobble
    float pwmRate = 0.f;     // Hz
    float volume = 1.f;

    float attack = 0.002f;   // seconds from silence to full
    float decay = 0.1f;      // seconds from full to the sustain level
    float sustain = 0.7f;    // level held while the note is down
    float release = 0.08f;   // seconds from the note's end to silence
    bool oneShot = false;    // rings through attack and decay whatever the note's length (drums)

    float transpose = 0.f;   // semitones from the played note
    float fixedHz = 0.f;     // > 0: sounds at this pitch whatever note is played (drums, effects)
    float delay = 0.f;       // seconds after the note starts

    float pitchFrom = 0.f;   // semitones, moving to pitchTo over pitchTime
    float pitchTo = 0.f;
    float pitchTime = 0.f;
    PitchCurve pitchCurve = PitchCurve::Linear;

    float vibratoDepth = 0.f;  // semitones
    float vibratoRate = 5.5f;
    float vibratoDelay = 0.f;
    float tremoloDepth = 0.f;  // 0..1
    float tremoloRate = 0.f;

    std::vector<float> arpeggio;  // semitone offsets stepped through
    float arpStep = 0.06f;        // seconds per offset
    bool arpLoop = true;          // false: stays on the last offset

    FilterType filter = FilterType::None;
    float cutoff = 20000.f;
    float cutoffTo = -1.f;    // < 0: no sweep
    float cutoffTime = 0.f;   // 0: the sweep takes the whole sound
    float resonance = 0.707f;

    int unison = 1;           // stacked copies, detuned
    float detune = 0.f;       // cents between the outermost copies

    float fmRatio = 0.f;      // > 0: a sine modulator at this ratio of the pitch (sine only)
    float fmIndex = 0.f;
    float fmIndexTo = -1.f;
    float fmTime = 0.f;

    float pan = 0.f;          // -1 left .. 1 right
    float drive = 0.f;        // 0..1 soft saturation

    /// Seconds from the note's start to silence for a note held `gate` seconds.
    double Seconds(double gate) const;
    /// The time the envelope is held for a note of `gate` seconds (one-shots ignore it).
    double Gate(double gate) const;
};

/// Reads a voice object; keys it lacks keep the values already in `out`. `extraKeys` are keys the
/// caller reads itself from the same object. False on the first error.
bool ParseVoice(const PresetJson& json, PresetReader& reader, VoiceParams& out,
                std::initializer_list<std::string_view> extraKeys = {});

/// One note to render.
struct VoiceNote {
    double hz = 440.0;    // the played pitch (ignored when the voice has a fixed pitch)
    double gate = 0.1;    // seconds the note is held
    float gain = 1.f;
    uint32_t seed = 1;    // noise seed
};

/// Renders `voice` for `note` into `out` (resized to the sound's length, including the delay).
void RenderVoice(const VoiceParams& voice, const VoiceNote& note, std::vector<float>& out);

/// Adds mono `samples` into an interleaved stereo buffer at `startFrame` with equal-power `pan`.
/// With `wrap`, what runs past the end goes on from the start (the tail of a looping sound).
void MixMono(const std::vector<float>& samples, float gain, float pan, std::vector<float>& stereo,
             size_t startFrame, bool wrap);

}  // namespace ff
