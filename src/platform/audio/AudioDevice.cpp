/*
 * Keeps a fixed table of voices, where a voice's index is also its mixer channel. Play fills a
 * slot, End frees it, and the other calls reach a voice by handle or by owner. The table works
 * without an open device too: BeginFrame then times the sounds by the clock, so handles and
 * positions behave alike in a silent run. A voice started before Open stays silent.
 */
#include "platform/audio/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace ff {

AudioDevice::~AudioDevice() { Close(); }

bool AudioDevice::Open() {
    if (open_) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("no audio device, the game runs silent: ") + SDL_GetError());
        return false;
    }
    // No format changes allowed: SDL converts, so our 44.1 kHz chunks always play at their pitch.
    if (Mix_OpenAudioDevice(kSampleRate, AUDIO_S16SYS, kOutputChannels, 1024, nullptr, 0) != 0) {
        Log::Warning(std::string("cannot open the audio device, the game runs silent: ") + Mix_GetError());
        // Undoes the SDL_InitSubSystem above, so a failed Open holds nothing and can be tried
        // again.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(kVoices);
    open_ = true;
    return true;
}

void AudioDevice::Close() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    // The voices stay active after closing; with onDevice cleared, BeginFrame ends them by the
    // clock.
    for (auto& v : voices_) v.onDevice = false;
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open_ = false;
}

AudioDevice::Voice* AudioDevice::Find(VoiceHandle h) {
    if (h.index < 0 || h.index >= kVoices) return nullptr;
    Voice& v = voices_[size_t(h.index)];
    // The generation tells a reused slot from the voice the handle was made for: index 3 with
    // generation 7 stops matching once End has raised slot 3 to 8.
    return v.active && v.generation == h.generation ? &v : nullptr;
}

const AudioDevice::Voice* AudioDevice::Find(VoiceHandle h) const {
    return const_cast<AudioDevice*>(this)->Find(h);
}

VoiceHandle AudioDevice::Play(const Request& request) {
    if (!request.clip) return {};
    int slot = -1;
    for (int i = 0; i < kVoices && slot < 0; ++i)
        if (!voices_[size_t(i)].active) slot = i;
    // A free slot arms the warning again, so it is logged once per stretch in which loops hold all
    // voices.
    if (slot >= 0) warnedFull_ = false;
    if (slot < 0) {
        // Every voice busy: the oldest sound that ends by itself makes room; loops are kept.
        uint64_t oldest = UINT64_MAX;
        for (int i = 0; i < kVoices; ++i) {
            const Voice& v = voices_[size_t(i)];
            if (!v.loop && v.startOrder < oldest) {
                oldest = v.startOrder;
                slot = i;
            }
        }
        if (slot < 0) {
            if (!warnedFull_) Log::Warning("all " + std::to_string(kVoices) + " voices loop; \"" +
                                           request.clip->name() + "\" is not played");
            warnedFull_ = true;
            return {};
        }
        // Ending the old sound first halts its channel and makes its handle stale before the slot
        // is refilled.
        End(slot);
    }
    Voice& v = voices_[size_t(slot)];
    // Rounded to the hundredth the clip keeps its copies by, so the length below fits what is
    // heard: 3 seconds at pitch 1.5 last 2.
    const float pitch = PitchKey(request.pitch) / 100.f;
    v.clip = request.clip;
    v.owner = request.owner;
    v.startOrder = ++started_;
    v.position = 0;
    v.length = request.clip->length() / pitch;
    // Taken as the final volume; scale is not applied here but is kept for SetOwnerVolume.
    v.volume = std::clamp(request.volume, 0.f, 1.f);
    v.scale = request.scale;
    v.pitch = pitch;
    v.loop = request.loop;
    v.paused = false;
    v.active = true;
    v.onDevice = false;
    if (open_) {
        // Asked for only with an open device, since this may render the clip. If no chunk comes or
        // the channel fails, the voice still runs by the clock.
        if (Mix_Chunk* chunk = request.clip->Chunk(pitch)) {
            if (Mix_PlayChannel(slot, chunk, request.loop ? -1 : 0) == slot) {
                v.onDevice = true;
                ApplyVolume(slot);
            } else {
                Log::Warning("cannot play \"" + request.clip->name() + "\": " + Mix_GetError());
            }
        }
    }
    return {slot, v.generation};
}

void AudioDevice::End(int index) {
    Voice& v = voices_[size_t(index)];
    if (!v.active) return;
    // Halted before the clip is released, because dropping the last reference frees the samples
    // the channel is playing.
    if (v.onDevice && open_) Mix_HaltChannel(index);
    v.active = false;
    v.onDevice = false;
    v.clip.reset();
    v.owner = nullptr;
    ++v.generation;
}

void AudioDevice::ApplyVolume(int index) {
    const Voice& v = voices_[size_t(index)];
    if (v.onDevice && open_) Mix_Volume(index, int(std::lround(v.volume * MIX_MAX_VOLUME)));
}

void AudioDevice::Stop(VoiceHandle h) {
    if (Find(h)) End(h.index);
}

void AudioDevice::StopOwner(const void* owner) {
    // Sounds without an owner carry null, so a null argument would otherwise stop all of them.
    if (!owner) return;
    for (int i = 0; i < kVoices; ++i)
        if (voices_[size_t(i)].active && voices_[size_t(i)].owner == owner) End(i);
}

void AudioDevice::SetPaused(VoiceHandle h, bool paused) {
    Voice* v = Find(h);
    if (!v || v->paused == paused) return;
    v->paused = paused;
    if (v->onDevice && open_) {
        if (paused)
            Mix_Pause(h.index);
        else
            Mix_Resume(h.index);
    }
}

void AudioDevice::SetOwnerVolume(const void* owner, float volume) {
    if (!owner) return;
    for (int i = 0; i < kVoices; ++i) {
        Voice& v = voices_[size_t(i)];
        if (!v.active || v.owner != owner) continue;
        // The scale is the sound's own share of its owner's volume: 0.5 with a scale of 0.4 plays
        // at 0.2.
        v.volume = std::clamp(volume * v.scale, 0.f, 1.f);
        ApplyVolume(i);
    }
}

bool AudioDevice::IsActive(VoiceHandle h) const { return Find(h) != nullptr; }

bool AudioDevice::IsPaused(VoiceHandle h) const {
    const Voice* v = Find(h);
    return v && v->paused;
}

double AudioDevice::Position(VoiceHandle h) const {
    const Voice* v = Find(h);
    // position counts real seconds, and the pitch turns them into seconds of the clip: 1 second at
    // pitch 1.5 is 1.5 into it. The cap matters when the clock passes the length before the mixer
    // ends the sound.
    return v ? std::min(v->position, v->length) * v->pitch : 0.0;
}

float AudioDevice::Volume(VoiceHandle h) const {
    const Voice* v = Find(h);
    return v ? v->volume : 0.f;
}

int AudioDevice::ActiveCount() const {
    int n = 0;
    for (auto& v : voices_) n += v.active;
    return n;
}

int AudioDevice::ActiveCount(const void* owner) const {
    int n = 0;
    for (auto& v : voices_) n += v.active && v.owner == owner;
    return n;
}

void AudioDevice::BeginFrame() {
    // Sound runs on real time: a paused game (time scale 0) still hears its music.
    const double dt = engine_.time().unscaledDeltaTime;
    for (int i = 0; i < kVoices; ++i) {
        Voice& v = voices_[size_t(i)];
        if (!v.active || v.paused) continue;
        v.position += dt;
        if (v.position >= v.length) {
            // The remainder also covers a frame longer than a whole round: position 4.5 at length
            // 2 becomes 0.5. A zero length is kept out because fmod would give NaN.
            if (v.loop && v.length > 0)
                v.position = std::fmod(v.position, v.length);
            else if (!v.onDevice)
                End(i);
        }
        // With a device, the mixer says when a sound is over (its clock may run a little apart).
        if (v.active && v.onDevice && open_ && !Mix_Playing(i)) End(i);
    }
}

}  // namespace ff
