/*
 * Makes clips from presets or ready samples, renders their PCM once when needed and keeps one
 * mixer chunk per pitch. The factories set the length without rendering; pcm() later takes the
 * background result or renders on the spot, and Chunk() resamples from that. The const methods
 * fill these caches without a lock, so call them from one thread; the worker itself only runs
 * Render().
 */
#include "platform/audio/AudioClip.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace ff {

int PitchKey(float pitch) {
    // A pitch that is not finite counts as 1. The key stays within 10 to 400, so it can serve as a
    // divisor: 1.257 gives 126, and 9 gives 400.
    float p = std::clamp(std::isfinite(pitch) ? pitch : 1.f, 0.1f, 4.f);
    return int(std::lround(p * 100.f));
}

namespace {

/// Linear resampling: plays `in` faster by `ratio` (shorter and higher).
PcmBuffer Resample(const PcmBuffer& in, double ratio) {
    PcmBuffer out;
    const size_t inFrames = in.frames();
    if (inFrames == 0) return out;
    // 1000 frames at ratio 2 become 500; the minimum of one keeps a very short sound from
    // vanishing.
    const size_t frames = std::max<size_t>(1, size_t(double(inFrames) / ratio));
    out.samples.resize(frames * 2);
    for (size_t f = 0; f < frames; ++f) {
        // At ratio 1.5, output frame 3 reads position 4.5, an equal mix of input frames 4 and 5.
        double pos = f * ratio;
        size_t i = size_t(pos);
        double frac = pos - double(i);
        // Slowing down can read past the end, where the last frame is held: 4 frames at ratio 0.5
        // make 8, and the last reads position 3.5.
        size_t j = std::min(i + 1, inFrames - 1);
        i = std::min(i, inFrames - 1);
        for (int c = 0; c < 2; ++c) {
            double v = in.samples[2 * i + c] * (1 - frac) + in.samples[2 * j + c] * frac;
            out.samples[2 * f + c] = int16_t(std::lround(v));
        }
    }
    return out;
}

Mix_Chunk* ChunkOf(const PcmBuffer& pcm) {
    if (pcm.samples.empty()) return nullptr;
    // The chunk borrows the samples; the clip keeps them as long as the chunk.
    return Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(const_cast<int16_t*>(pcm.samples.data())), Uint32(pcm.bytes()));
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::FromPreset(std::string name, const PresetJson& json, const std::string& file) {
    PresetReader reader(file);
    std::shared_ptr<AudioClip> clip(new AudioClip(std::move(name)));
    if (!json.is_object()) {
        Log::Error(file + ": a sound preset must be a JSON object");
        return nullptr;
    }
    std::string type = json.contains("type") && json["type"].is_string() ? json["type"].get<std::string>() : "";
    if (type == "effect") {
        if (auto fx = SoundEffect::Parse(json, reader)) {
            clip->length_ = fx->Seconds();
            clip->loops_ = fx->loops();
            clip->recipe_ = std::move(*fx);
        }
    } else if (type == "tune") {
        if (auto tune = Tune::Parse(json, reader)) {
            clip->length_ = tune->Seconds();
            clip->loops_ = tune->loops();
            clip->recipe_ = std::move(*tune);
        }
    } else {
        auto s = reader.At("type");
        reader.Fail("expected \"effect\" or \"tune\"");
    }
    if (!reader.ok()) {
        Log::Error(reader.error());
        return nullptr;
    }
    // Also refuses a preset whose parser returned nothing without recording an error, as its
    // length is still 0.
    if (clip->length_ <= 0) {
        Log::Error(file + ": the preset makes no sound (its length is 0)");
        return nullptr;
    }
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromPcm(std::string name, PcmBuffer pcm, bool loops) {
    std::shared_ptr<AudioClip> clip(new AudioClip(std::move(name)));
    clip->length_ = pcm.seconds();
    clip->loops_ = loops;
    // Moved last, because the length above is read from these samples. With pcm_ set, the empty
    // recipe is not rendered.
    clip->pcm_ = std::move(pcm);
    return clip;
}

AudioClip::~AudioClip() {
    // The worker reads recipe_ through this object, so it must finish before the members go.
    if (pending_.valid()) pending_.wait();
    // Freeing a chunk halts any channel still playing it before its samples go.
    for (auto& [key, p] : pitched_)
        if (p.chunk) Mix_FreeChunk(p.chunk);
}

PcmBuffer AudioClip::Render() const {
    if (auto* fx = std::get_if<SoundEffect>(&recipe_)) return fx->Render();
    if (auto* tune = std::get_if<Tune>(&recipe_)) return tune->Render();
    return PcmBuffer();
}

const PcmBuffer& AudioClip::pcm() const {
    // Blocks until a running background render is done. get() leaves the future invalid, so from
    // then on pcm_ alone marks the clip as rendered.
    if (!pcm_) pcm_ = pending_.valid() ? pending_.get() : Render();
    return *pcm_;
}

void AudioClip::RenderInBackground() const {
    if (pcm_ || pending_.valid()) return;
#ifdef __EMSCRIPTEN__
    // A browser page without shared memory has no threads: render now.
    pcm_ = Render();
#else
    // The explicit policy forces a thread; the default could put the work off until pcm() asks for
    // it.
    pending_ = std::async(std::launch::async, [this] { return Render(); });
#endif
}

Mix_Chunk* AudioClip::Chunk(float pitch) const {
    const int key = PitchKey(pitch);
    auto it = pitched_.find(key);
    if (it == pitched_.end()) {
        Pitched p;
        // Key 100 is the normal pitch and plays the clip's own samples without a copy; key 150
        // resamples at ratio 1.5.
        if (key != 100) p.pcm = Resample(pcm(), key / 100.0);
        it = pitched_.emplace(key, std::move(p)).first;
        // The map node does not move, so the chunk may point into it.
        it->second.chunk = ChunkOf(key == 100 ? pcm() : it->second.pcm);
    }
    return it->second.chunk;
}

}  // namespace ff
