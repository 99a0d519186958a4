/*
 * Turns a component's clip and settings into voices on the audio device. Play and PlayOneShot fill
 * a request with this source as its owner, but only Play keeps the returned handle. Pausing,
 * position and isPlaying therefore concern the main clip alone, while Stop and loudness changes go
 * by owner and reach the one-shots too. Disabling and destroying both end in Stop, because voices
 * carry a raw pointer to this source.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/ClipLibrary.h"
#include "platform/core/Entity.h"

namespace ff {

std::shared_ptr<const AudioClip> AudioSource::ResolvedClip() const {
    if (clip_.empty() || !entity()) return nullptr;
    return clip_.Get(engine().Service<ClipLibrary>());
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.f, 1.f);
    // Without an entity or a device only the field changes; the next Play reads it through
    // Loudness.
    if (auto* device = entity() ? engine().FindService<AudioDevice>() : nullptr) device->SetOwnerVolume(this, Loudness());
}

void AudioSource::SetMute(bool mute) {
    // Muting sends a loudness of 0 and leaves volume_ alone, so unmuting brings the old level
    // back.
    mute_ = mute;
    if (auto* device = entity() ? engine().FindService<AudioDevice>() : nullptr) device->SetOwnerVolume(this, Loudness());
}

void AudioSource::Play() {
    if (!IsActiveAndEnabled()) return;
    auto& device = engine().Service<AudioDevice>();
    // Stops by handle, not by owner, so one-shots play on. The handle is cleared at once because a
    // clip that fails to resolve returns early below.
    device.Stop(voice_);
    voice_ = {};
    auto clip = ResolvedClip();
    if (!clip) return;
    AudioDevice::Request r;
    r.clip = std::move(clip);
    r.volume = Loudness();
    r.loop = loop_;
    r.pitch = pitch_;
    r.owner = this;
    voice_ = device.Play(r);
}

void AudioSource::Stop() {
    if (auto* device = entity() ? engine().FindService<AudioDevice>() : nullptr) device->StopOwner(this);
    voice_ = {};
}

void AudioSource::Pause() {
    if (auto* device = entity() ? engine().FindService<AudioDevice>() : nullptr) device->SetPaused(voice_, true);
}

void AudioSource::UnPause() {
    if (auto* device = entity() ? engine().FindService<AudioDevice>() : nullptr) device->SetPaused(voice_, false);
}

bool AudioSource::isPlaying() const {
    auto* device = entity() ? engine().FindService<AudioDevice>() : nullptr;
    return device && device->IsActive(voice_) && !device->IsPaused(voice_);
}

double AudioSource::time() const {
    auto* device = entity() ? engine().FindService<AudioDevice>() : nullptr;
    return device ? device->Position(voice_) : 0.0;
}

void AudioSource::PlayOneShot(const AudioClipRef& clip, float volumeScale) {
    if (!IsActiveAndEnabled() || clip.empty()) return;
    auto resolved = clip.Get(engine().Service<ClipLibrary>());
    if (!resolved) return;
    AudioDevice::Request r;
    r.clip = std::move(resolved);
    r.scale = std::max(0.f, volumeScale);
    // The scale also travels on its own so that SetOwnerVolume can rebuild the product later:
    // volume 0.5 and scale 0.6 start at 0.3, and raising the source to 1 gives 0.6.
    r.volume = Loudness() * r.scale;
    r.pitch = pitch_;
    r.owner = this;
    engine().Service<AudioDevice>().Play(r);
}

void AudioSource::OnEnable() {
    if (playOnAwake_ && !clip_.empty()) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

}  // namespace ff
