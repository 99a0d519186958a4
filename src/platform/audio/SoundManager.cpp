#include "platform/audio/SoundManager.h"

#include <algorithm>

#include "platform/audio/AudioDevice.h"
#include "platform/core/Entity.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace ff {

SoundManager::SoundManager(Engine& engine) : engine_(engine) {
    engine_.Service<AudioDevice>();  // made first, so it moves its voices on before we look at them
    temps_.reserve(64);
}

void SoundManager::SetMusicOn(bool on) {
    musicOn_ = on;
    AudioSource* music = music_.get();
    if (!music) return;
    if (!on) {
        music->Stop();
    } else if (!music->isPlaying()) {
        music->SetVolume(musicVolume_);
        music->SetLoop(true);
        music->Play();
    }
}

void SoundManager::SetSfxOn(bool on) {
    sfxOn_ = on;
    if (on) return;
    for (auto& t : temps_)
        if (auto* s = t.source.get()) s->Stop();
}

void SoundManager::设定音乐音量(float value) {
    musicVolume_ = std::clamp(value, 0.f, 1.f);
    if (AudioSource* music = music_.get()) {
        music->SetVolume(musicVolume_);
        music->SetMute(musicVolume_ == 0.f);
    }
}

void SoundManager::设定音效音量(float value) { sfxVolume_ = std::clamp(value, 0.f, 1.f); }

void SoundManager::PlayBackgroundMusic(AudioSource& source) {
    if (!musicOn_) {
        music_ = &source;
        return;
    }
    if (AudioSource* before = music_.get()) before->Stop();
    music_ = &source;
    source.SetVolume(musicVolume_);
    source.SetLoop(true);
    source.Play();
}

AudioSource* SoundManager::PlaySound(const AudioClipRef& clip, Vec2 position, bool loop, float volume) {
    if (!sfxOn_ || clip.empty()) return nullptr;
    Scene* scene = engine_.activeScene();
    if (!scene) {
        Log::Warning("no scene to play \"" + clip.path() + "\" in");
        return nullptr;
    }
    Entity* e = scene->CreateEntity("TempAudio");
    e->SetPosition(position);
    auto* source = e->AddComponent<AudioSource>();
    source->SetClip(clip);
    if (!source->ResolvedClip()) {
        scene->Destroy(e);
        return nullptr;
    }
    source->SetVolume(sfxVolume_ * std::max(0.f, volume));
    source->SetLoop(loop);
    source->Play();
    temps_.push_back({e, source, loop});
    return source;
}

void SoundManager::Remove(size_t i) {
    if (Entity* e = temps_[i].entity.get()) {
        if (AudioSource* s = temps_[i].source.get()) s->Stop();
        if (!e->IsDestroying() && e->scene()) e->scene()->Destroy(e);
    }
    temps_[i] = temps_.back();
    temps_.pop_back();
}

void SoundManager::StopLoopingSound(AudioSource* source) {
    if (!source) return;
    for (size_t i = 0; i < temps_.size(); ++i)
        if (temps_[i].source.get() == source) {
            Remove(i);
            return;
        }
    source->Stop();  // not one of ours: stop it, leave its entity to its owner
}

void SoundManager::StopAllLoopingSounds() {
    for (size_t i = temps_.size(); i-- > 0;)
        if (temps_[i].loop) Remove(i);
}

int SoundManager::ActiveSounds() const {
    int n = 0;
    for (auto& t : temps_) n += t.source.get() != nullptr;
    return n;
}

void SoundManager::BeginFrame() {
    for (size_t i = temps_.size(); i-- > 0;) {
        const Temp& t = temps_[i];
        AudioSource* s = t.source.get();
        // A destroyed source (its owner ended the sound) or a sound that has run out.
        if (!s || s->IsDestroying() || !t.entity || !s->isPlaying()) Remove(i);
    }
}

}  // namespace ff
