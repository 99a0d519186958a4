#pragma once
/// The music of the levels: one looping source of its own, handed to the sound manager as the
/// background music with the clip of the level (or of the boss). One component of the game scene,
/// reached through `BackgroundMusic::Instance`, set at creation. The clips are set in the scene;
/// the source is this component's entity's, the sound manager only holds it.
#include "platform/audio/AudioClipRef.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"

namespace ff {

class BackgroundMusic : public Component {
public:
    static inline Ref<BackgroundMusic> Instance;

    AudioClipRef 第一层bgm, 第二层bgm, 第三层bgm, BossBGM;
    Ref<AudioSource> _source;

    void Awake() override;
    /// Makes the source, plays the level-1 music and applies the stored music volume.
    void Start() override;
    void OnDestroy() override;

    void 播放第一层音乐() { Play(第一层bgm); }
    void 播放第二层音乐() { Play(第二层bgm); }
    void 播放第三层音乐() { Play(第三层bgm); }
    void 播放Boss音乐() { Play(BossBGM); }

    /// The clip playing as the background music, or null before any was asked for.
    const AudioClipRef* currentClip() const { return _source ? &_source->clip() : nullptr; }

private:
    void Play(const AudioClipRef& clip);
    /// The source, made on first need (the world may ask for music before this Start ran).
    AudioSource& Source();
};

}  // namespace ff
