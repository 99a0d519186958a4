/*
 * Holds the music and effects settings and plays effects on pooled entities. PlaySound takes an
 * idle entry of temps_ or makes a new one, Release switches an entry off for reuse, and Remove
 * drops it from the list. BeginFrame finds the sounds that have ended, so an entry comes back to
 * the pool there unless it was stopped through the manager first. idle_ has to match the number of
 * entries flagged idle, so the flag and the counter change together.
 */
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
        // Volume and loop are set here as well, because a source handed over while music was off
        // was only stored.
        music->SetVolume(musicVolume_);
        music->SetLoop(true);
        music->Play();
    }
}

void SoundManager::SetSfxOn(bool on) {
    sfxOn_ = on;
    if (on) return;
    // The entries are only stopped here; BeginFrame puts them away once they no longer play.
    for (auto& t : temps_)
        if (auto* s = t.source.get()) s->Stop();
}

void SoundManager::设定音乐音量(float value) {
    musicVolume_ = std::clamp(value, 0.f, 1.f);
    if (AudioSource* music = music_.get()) {
        music->SetVolume(musicVolume_);
        // The clamp makes the comparison exact: a value of -0.2 becomes 0 and mutes.
        music->SetMute(musicVolume_ == 0.f);
    }
}

// Effects already playing keep the volume they were started with, since only PlaySound reads this.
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
    AudioSource* source = nullptr;
    Entity* e = nullptr;
    int kept = FindIdle(*scene, clip);
    if (kept >= 0) {
        Temp& t = temps_[size_t(kept)];
        e = t.entity.get();
        source = t.source.get();
        // The same clip again is the common case (every hit of a fight): nothing to copy.
        if (!(source->clip() == clip)) source->SetClip(clip);
        // Returning before the idle flag is cleared leaves the entry and idle_ in step.
        if (!source->ResolvedClip()) return nullptr;  // stays kept, switched off
        t.idle = false;
        --idle_;
        t.loop = loop;
        e->SetPosition(position);
        e->SetActive(true);
    } else {
        e = scene->CreateEntity("TempAudio");
        e->SetPosition(position);
        source = e->AddComponent<AudioSource>();
        source->SetPlayOnAwake(false);  // a reused one is switched on before it is set up
        source->SetClip(clip);
        if (!source->ResolvedClip()) {
            scene->Destroy(e);
            return nullptr;
        }
        temps_.push_back({e, source, loop, false});
    }
    // An effects volume of 0.5 and a volume of 0.8 give 0.4; a negative volume counts as 0.
    source->SetVolume(sfxVolume_ * std::max(0.f, volume));
    source->SetLoop(loop);
    source->Play();
    return source;
}

// Returns at once on an idle entry that holds the same clip, otherwise the first usable one.
// Entries of another scene or on their way out are passed over.
int SoundManager::FindIdle(const Scene& scene, const AudioClipRef& clip) const {
    int any = -1;
    for (size_t i = 0; i < temps_.size(); ++i) {
        const Temp& t = temps_[i];
        if (!t.idle) continue;
        Entity* e = t.entity.get();
        AudioSource* s = t.source.get();
        if (!e || !s || e->IsDestroying() || s->IsDestroying() || e->scene() != &scene) continue;
        if (s->clip() == clip) return int(i);
        if (any < 0) any = int(i);
    }
    return any;
}

// Counts the entries instead of returning idle_, which still includes those whose entity is gone
// until BeginFrame removes them.
int SoundManager::IdleSounds() const {
    int n = 0;
    for (auto& t : temps_) n += t.idle && t.entity.get() != nullptr;
    return n;
}

void SoundManager::Release(size_t i) {
    Temp& t = temps_[i];
    Entity* e = t.entity.get();
    AudioSource* s = t.source.get();
    if (!e || !s || e->IsDestroying() || s->IsDestroying() || idle_ >= kMaxIdle) {
        Remove(i);
        return;
    }
    s->Stop();
    e->SetActive(false);
    t.idle = true;
    ++idle_;
    t.loop = false;
}

void SoundManager::Remove(size_t i) {
    if (temps_[i].idle) --idle_;
    if (Entity* e = temps_[i].entity.get()) {
        if (AudioSource* s = temps_[i].source.get()) s->Stop();
        if (!e->IsDestroying() && e->scene()) e->scene()->Destroy(e);
    }
    // The last entry fills the gap, so indexes are not stable. Loops that may remove entries run
    // from the back, where the moved entry has already been visited.
    temps_[i] = temps_.back();
    temps_.pop_back();
}

void SoundManager::StopLoopingSound(AudioSource* source) {
    if (!source) return;
    for (size_t i = 0; i < temps_.size(); ++i)
        if (temps_[i].source.get() == source) {
            if (!temps_[i].idle) Release(i);  // a second stop of a kept one does nothing
            return;
        }
    source->Stop();  // not one of ours: stop it, leave its entity to its owner
}

void SoundManager::StopAllLoopingSounds() {
    for (size_t i = temps_.size(); i-- > 0;)
        if (temps_[i].loop && !temps_[i].idle) Release(i);
}

int SoundManager::ActiveSounds() const {
    int n = 0;
    for (auto& t : temps_) n += !t.idle && t.source.get() != nullptr;
    return n;
}

void SoundManager::BeginFrame() {
    for (size_t i = temps_.size(); i-- > 0;) {
        const Temp& t = temps_[i];
        AudioSource* s = t.source.get();
        Entity* e = t.entity.get();
        // A destroyed source or entity (its owner ended the sound, or its scene went): forget it.
        if (!s || s->IsDestroying() || !e || e->IsDestroying()) Remove(i);
        else if (!t.idle && !s->isPlaying()) Release(i);  // a sound that has run out
    }
}

}  // namespace ff
