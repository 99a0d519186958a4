#pragma once
/// The sound manager of the character framework: the music and sound-effect settings, the one
/// background-music source, and sound effects played at a place.
///
/// An engine service (`engine.Service<SoundManager>()`), not a scene component: its settings
/// hold for the whole process, across scene loads (a restart reloads scene 0), like the player's
/// settings it mirrors. It owns nothing in a scene but the "TempAudio" entities it makes for
/// effects. A finished effect (a one-shot that ran out, a looped one stopped) is switched off and
/// kept for a later sound of the same scene, so a fight plays its hits without making entities;
/// the kept ones go with their scene. The music source belongs to its scene; the manager only
/// holds a weak reference to it.
#include <memory>
#include <vector>

#include "platform/audio/AudioClipRef.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Math.h"

namespace ff {

class SoundManager : public EngineService {
public:
    explicit SoundManager(Engine& engine);

    // Settings
    bool musicOn() const { return musicOn_; }
    /// Off stops the background music; on plays the held one again.
    void SetMusicOn(bool on);
    bool sfxOn() const { return sfxOn_; }
    /// Off stops every effect playing and plays no more.
    void SetSfxOn(bool on);
    float musicVolume() const { return musicVolume_; }
    float sfxVolume() const { return sfxVolume_; }

    /// Stores the music volume; the held music source gets it at once and is muted exactly at 0.
    void 设定音乐音量(float value);
    /// Stores the effects volume, used for every effect played from now on.
    void 设定音效音量(float value);

    /// Makes `source` the background music and, while music is on, plays it: the source played
    /// before stops; this one gets the music volume, loops and plays. While music is off the
    /// source is only held, to play when music comes on.
    void PlayBackgroundMusic(AudioSource& source);
    /// The held music source, or null.
    AudioSource* backgroundMusic() const { return music_.get(); }

    /// Finished effect entities kept per scene beyond this many are destroyed instead.
    static constexpr int kMaxIdle = 2 * AudioDevice::kVoices;

    /// Plays `clip` at `position` on a source of its own (a kept one when there is one) at the
    /// effects volume times `volume`. Returns that source (so a looped sound can be stopped or
    /// destroyed later), or null when effects are off, the clip cannot be made or no scene is
    /// loaded. One-shots clean up after themselves. The source is the manager's again once its
    /// sound ended or was stopped: hold it no longer than that.
    AudioSource* PlaySound(const AudioClipRef& clip, Vec2 position, bool loop = false, float volume = 1.f);
    /// Stops a sound returned by PlaySound; its entity is kept for a later sound.
    void StopLoopingSound(AudioSource* source);
    void StopAllLoopingSounds();
    /// Effect sources playing now (kept, finished ones do not count).
    int ActiveSounds() const;
    /// Finished effect entities kept for reuse.
    int IdleSounds() const;

    /// Puts away the effects that ended; drops those whose source or entity was destroyed.
    void BeginFrame() override;

private:
    struct Temp {
        Ref<Entity> entity;
        Ref<AudioSource> source;
        bool loop = false;
        bool idle = false;
    };
    /// A kept entry of `scene` to play `clip` on, preferring one that played it last; -1: none.
    int FindIdle(const Scene& scene, const AudioClipRef& clip) const;
    /// Stops the sound and switches its entity off for reuse (or destroys it past kMaxIdle).
    void Release(size_t index);
    void Remove(size_t index);

    Engine& engine_;
    bool musicOn_ = true;
    bool sfxOn_ = true;
    float musicVolume_ = 1.f;
    float sfxVolume_ = 1.f;
    Ref<AudioSource> music_;
    std::vector<Temp> temps_;
    int idle_ = 0;  // entries of temps_ kept switched off
};

}  // namespace ff
