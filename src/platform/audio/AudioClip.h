#pragma once
/// A sound in memory: made by our synthesiser from a preset (an effect or a tune) or handed over
/// as samples. The preset is checked when the clip is made; the samples are rendered on first
/// use and kept, so a headless run that never mixes never pays for them. Clips are shared
/// (`std::shared_ptr<const AudioClip>`): the clip library keeps one per resource path, and every
/// voice playing a clip holds it, so a clip outlives whatever plays it.
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "platform/audio/Pcm.h"
#include "platform/audio/PresetReader.h"
#include "platform/audio/SoundEffect.h"
#include "platform/audio/Tune.h"

struct Mix_Chunk;

namespace ff {

class AudioClip {
public:
    /// A clip from a preset's JSON ("type": "effect" or "tune"). Null, with an error naming
    /// `file` and the fault logged, when the preset is malformed.
    static std::shared_ptr<AudioClip> FromPreset(std::string name, const PresetJson& json, const std::string& file);
    /// A clip from samples made elsewhere.
    static std::shared_ptr<AudioClip> FromPcm(std::string name, PcmBuffer pcm, bool loops = false);

    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return name_; }
    /// Seconds, known without rendering.
    double length() const { return length_; }
    /// True for a preset made to repeat (tunes, looping effects).
    bool loops() const { return loops_; }
    bool isTune() const { return std::holds_alternative<Tune>(recipe_); }
    const Tune* tune() const { return std::get_if<Tune>(&recipe_); }
    const SoundEffect* effect() const { return std::get_if<SoundEffect>(&recipe_); }

    bool rendered() const { return pcm_.has_value(); }
    /// The samples, rendered on the first call (or taken from the background render).
    const PcmBuffer& pcm() const;
    /// Starts rendering on a worker thread, so a long tune is ready when it is first played.
    /// The render reads only the clip's own recipe; `pcm()` waits for it if it is not done.
    void RenderInBackground() const;

    /// The device's chunk of this clip played at `pitch` (resampled copies are made once per
    /// pitch in hundredths and kept). Only for an open mixer device.
    Mix_Chunk* Chunk(float pitch) const;

private:
    explicit AudioClip(std::string name) : name_(std::move(name)) {}
    PcmBuffer Render() const;

    struct Pitched {
        PcmBuffer pcm;
        Mix_Chunk* chunk = nullptr;
    };

    std::string name_;
    std::variant<std::monostate, SoundEffect, Tune> recipe_;
    double length_ = 0;
    bool loops_ = false;
    mutable std::optional<PcmBuffer> pcm_;
    mutable std::future<PcmBuffer> pending_;
    mutable std::map<int, Pitched> pitched_;  // by pitch in hundredths
};

/// Pitch as the hundredths the clip keeps its copies by (clamped to 0.1..4).
int PitchKey(float pitch);

}  // namespace ff
