/*
 * Reads a JSON effect preset into layers of voices and renders them into one stereo buffer. Parse
 * returns nothing once a value is refused, so Render works from values that were read with their
 * ranges. Render sizes the buffer by Seconds, mixes the repeats of the layers into it, adds the
 * reverb and sets the peak last. A looping effect wraps at its fixed length, while a one-shot
 * without a length gets room for its tails.
 */
#include "platform/audio/SoundEffect.h"

#include <algorithm>
#include <cmath>

namespace ff {

namespace {

// Without the block the wet level stays 0 and no reverb runs. A block that leaves out "mix" gets
// 0.25, so even an empty object switches the reverb on.
bool ParseReverb(const PresetJson& json, PresetReader& r, ReverbParams& out) {
    auto it = json.find("reverb");
    if (it == json.end()) return true;
    auto s = r.At("reverb");
    if (!r.ExpectObject(*it)) return false;
    r.CheckKeys(*it, {"mix", "size", "damp"});
    out.mix = float(r.Number(*it, "mix", 0.25, 0, 2));
    out.size = float(r.Number(*it, "size", out.size, 0, 1));
    out.damp = float(r.Number(*it, "damp", out.damp, 0, 1));
    return r.ok();
}

}  // namespace

std::optional<SoundEffect> SoundEffect::Parse(const PresetJson& json, PresetReader& r) {
    SoundEffect fx;
    r.CheckKeys(json, {"type", "peak", "loop", "length", "seed", "reverb", "layers"});
    fx.peak_ = float(r.Number(json, "peak", fx.peak_, 0.01, 0.99));
    fx.loop_ = r.Bool(json, "loop", false);
    fx.length_ = r.Number(json, "length", 0, 0, 60);
    fx.seed_ = uint32_t(r.Number(json, "seed", 1, 0, 4294967295.0));
    if (!ParseReverb(json, r, fx.reverb_)) return std::nullopt;
    // Render wraps tails at the end of the buffer, so the loop point has to be given and is not
    // worked out from the layers.
    if (fx.loop_ && fx.length_ <= 0) {
        r.Fail("a looping effect needs a \"length\" in seconds");
        return std::nullopt;
    }
    auto layers = json.find("layers");
    if (layers == json.end() || !layers->is_array() || layers->empty()) {
        auto s = r.At("layers");
        r.Fail("expected a list of at least one layer");
        return std::nullopt;
    }
    for (size_t i = 0; i < layers->size(); ++i) {
        auto s = r.At("layers");
        auto si = r.At(i);
        const auto& j = (*layers)[i];
        EffectLayer layer;
        if (!ParseVoice(j, r, layer.voice, {"duration", "repeat", "repeatEvery", "repeatTranspose", "repeatGain"}))
            return std::nullopt;
        layer.duration = float(r.Number(j, "duration", layer.duration, 0, 60));
        layer.repeat = int(r.Number(j, "repeat", layer.repeat, 1, 64));
        layer.repeatEvery = float(r.Number(j, "repeatEvery", layer.repeatEvery, 0, 10));
        layer.repeatTranspose = float(r.Number(j, "repeatTranspose", 0, -24, 24));
        layer.repeatGain = float(r.Number(j, "repeatGain", 1, 0, 2));
        if (!r.ok()) return std::nullopt;
        fx.layers_.push_back(std::move(layer));
    }
    if (!r.ok()) return std::nullopt;
    return fx;
}

double SoundEffect::Seconds() const {
    if (length_ > 0) return length_;
    double end = 0;
    for (auto& l : layers_) {
        // Start of the last repeat: 4 repeats 0.1 s apart put it at 0.3 s.
        double last = (l.repeat - 1) * double(l.repeatEvery);
        end = std::max(end, last + l.voice.Seconds(l.duration));
    }
    if (reverb_.mix > 0) end += 0.4 + 1.6 * reverb_.size;  // room for the tail
    return end;
}

PcmBuffer SoundEffect::Render() const {
    const size_t frames = size_t(std::ceil(Seconds() * kSampleRate));
    StereoMix mix(frames);
    std::vector<float> scratch;
    for (size_t li = 0; li < layers_.size(); ++li) {
        const EffectLayer& l = layers_[li];
        VoiceParams voice = l.voice;
        float gain = 1.f;
        for (int k = 0; k < l.repeat; ++k) {
            voice.transpose = l.voice.transpose + k * l.repeatTranspose;
            VoiceNote note;
            note.hz = 440.0;  // layers without a pitch of their own sound at A4
            note.gate = l.duration;
            note.gain = gain;
            // The seed depends only on the preset's seed, the layer and the repeat, so a render
            // can be repeated exactly; the unsigned sums may wrap.
            note.seed = seed_ * 7919u + uint32_t(li) * 104729u + uint32_t(k) * 1299709u + 1u;
            RenderVoice(voice, note, scratch);
            size_t start = size_t(std::llround(k * double(l.repeatEvery) * kSampleRate));
            MixMono(scratch, 1.f, voice.pan, mix.samples, start, loop_);
            gain *= l.repeatGain;
        }
    }
    if (reverb_.mix > 0) {
        // The reverb adds into the mix while reading its send, so the send has to be a copy.
        std::vector<float> send = mix.samples;
        ApplyReverb(reverb_, send, mix.samples, loop_);
    }
    mix.NormaliseTo(peak_);
    return PcmBuffer::FromMix(mix);
}

}  // namespace ff
