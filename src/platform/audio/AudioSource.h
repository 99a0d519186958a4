#pragma once
/// A component that plays sound: one clip of its own (Play, Stop, Pause) and any number of
/// one-shots on top (PlayOneShot), all at the source's volume. Sound is plain stereo: the
/// spatial blend is kept for data that sets it, but nothing is attenuated by distance. Sound
/// runs on real time, so music goes on while the game is paused.
///
/// The source owns its voices: disabling or destroying it stops everything it plays.
#include "platform/audio/AudioClipRef.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Component.h"

namespace ff {

class AudioSource : public Component {
public:
    const AudioClipRef& clip() const { return clip_; }
    /// Takes effect at the next Play.
    void SetClip(AudioClipRef clip) { clip_ = std::move(clip); }
    float volume() const { return volume_; }
    /// 0..1; changes what is playing at once.
    void SetVolume(float volume);
    bool mute() const { return mute_; }
    void SetMute(bool mute);
    bool loop() const { return loop_; }
    /// Takes effect at the next Play.
    void SetLoop(bool loop) { loop_ = loop; }
    float pitch() const { return pitch_; }
    /// Playback speed (0.1..4); takes effect at the next Play.
    void SetPitch(float pitch) { pitch_ = pitch; }
    bool playOnAwake() const { return playOnAwake_; }
    /// Plays the clip whenever the source becomes enabled.
    void SetPlayOnAwake(bool on) { playOnAwake_ = on; }
    float spatialBlend() const { return spatialBlend_; }
    void SetSpatialBlend(float blend) { spatialBlend_ = blend; }

    /// Plays the clip from its start (restarting it if it plays). Nothing without a clip or
    /// while the source is not active and enabled.
    void Play();
    /// Stops the clip and every one-shot of this source.
    void Stop();
    void Pause();
    void UnPause();
    /// The clip plays (not paused, not over).
    bool isPlaying() const;
    /// Seconds into the clip.
    double time() const;
    /// Plays `clip` once over whatever plays, at the source's volume times `volumeScale`.
    void PlayOneShot(const AudioClipRef& clip, float volumeScale = 1.f);

    /// The clip resolved through the clip library (null when it has none or it cannot be made).
    std::shared_ptr<const AudioClip> ResolvedClip() const;
    /// The device voice of the clip (stale once it ended), for looking at what plays.
    VoiceHandle voice() const { return voice_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    float Loudness() const { return mute_ ? 0.f : volume_; }

    AudioClipRef clip_;
    float volume_ = 1.f;
    float pitch_ = 1.f;
    float spatialBlend_ = 0.f;
    bool mute_ = false;
    bool loop_ = false;
    bool playOnAwake_ = true;
    VoiceHandle voice_;
};

}  // namespace ff
