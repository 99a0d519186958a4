#pragma once
/// A short piece of music written as a tiny tracker: a tempo, instruments, channels, patterns of
/// steps per channel and an order of patterns. Rendered whole into one clip that loops.
///
/// A channel's steps are text, one token a step: a note ("C4", "F#3", "Bb2"), a chord of notes
/// joined by "+" ("A3+C4+E4"), "-" holds the sounding note one more step, "." is a rest, "|" is
/// a bar line for the eye. ":0.6" after a note or chord sets its loudness. A drum channel has a
/// "kit" and its tokens are the kit's keys ("k", "s+h"). A channel with "arp" plays its chords
/// as fast arpeggios, one note per "arp" beats. A channel shorter than its pattern repeats.
///
///     {"type": "tune", "tempo": 112, "stepsPerBeat": 4,
///      "instruments": {"lead": {"wave": "square", "duty": 0.25, "sustain": 0.6}},
///      "channels": [{"name": "lead", "instrument": "lead", "volume": 0.5}],
///      "patterns": {"A": {"lead": "A4 - C5 - E5 - - D5 | C5 - A4 - . . . ."}},
///      "order": ["A", "A"]}
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/Instrument.h"
#include "platform/audio/Pcm.h"
#include "platform/audio/Reverb.h"

namespace ff {

/// One note (or chord, or drum hit) of a channel, in beats from the start of the tune.
struct TuneNote {
    int channel = 0;
    double startBeat = 0;
    double lengthBeats = 0;
    std::vector<int> pitches;  // MIDI numbers; on a drum channel, indices into its kit
    float velocity = 1.f;
};

struct KitHit {
    std::string key;
    int instrument = -1;
    int midi = 60;  // the pitch it is played at (a voice with a fixed pitch ignores it)
    float volume = 1.f;
};

struct TuneChannel {
    std::string name;
    int instrument = -1;  // melodic channels
    std::vector<KitHit> kit;  // drum channels
    double stepsPerBeat = 4;
    int transpose = 0;
    float volume = 1.f;
    float pan = 0.f;
    float gate = 1.f;  // share of each note's length that it is held
    float arpBeats = 0.f;
    float echoSend = 0.f;
    float reverbSend = 0.f;
};

class Tune {
public:
    /// Reads a tune; nothing (with the reason in `reader`) when it is malformed.
    static std::optional<Tune> Parse(const PresetJson& json, PresetReader& reader);

    bool loops() const { return loop_; }
    double tempo() const { return tempo_; }
    double beats() const { return beats_; }
    /// Length of the rendered clip: the loop, or, for a tune that does not loop, up to its last tail.
    double Seconds() const;
    const std::vector<TuneNote>& notes() const { return notes_; }
    const std::vector<TuneChannel>& channels() const { return channels_; }
    /// The note events as text, one line each ("bar 3.1  lead  E5 (0.50 beats)"), for checking a tune by eye.
    std::string Describe() const;
    /// The whole tune at 44.1 kHz stereo, normalised to its peak. Same bytes every time.
    PcmBuffer Render() const;

private:
    std::vector<std::string> instrumentNames_;
    std::vector<Instrument> instruments_;
    std::vector<TuneChannel> channels_;
    std::vector<TuneNote> notes_;
    ReverbParams reverb_;
    EchoParams echo_;
    double tempo_ = 120;
    double beats_ = 0;
    int beatsPerBar_ = 4;
    float peak_ = 0.75f;
    bool loop_ = true;
};

}  // namespace ff
