/*
 * Plays the level music through one looping, non-spatial source. The source is created on first
 * use, so a `Play` before Start works; Start then switches to the first level's clip and applies
 * the stored volume.
 */
#include "world/BackgroundMusic.h"

#include "foundation/PlayerDataUtility.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Entity.h"

namespace ff {

void BackgroundMusic::Awake() { Instance = this; }

void BackgroundMusic::OnDestroy() {
    // Cleared only if it still points here, so a newer instance keeps its place.
    if (Instance.get() == this) Instance.reset();
}

AudioSource& BackgroundMusic::Source() {
    if (!_source) {
        auto* s = entity()->AddComponent<AudioSource>();
        s->SetPlayOnAwake(false);
        s->SetSpatialBlend(0.f);
        s->SetLoop(true);
        _source = s;
    }
    return *_source;
}

void BackgroundMusic::Start() {
    Source();
    播放第一层音乐();
    engine().Service<SoundManager>().设定音乐音量(PlayerDataUtility::音量());
}

void BackgroundMusic::Play(const AudioClipRef& clip) {
    AudioSource& s = Source();
    s.SetClip(clip);
    engine().Service<SoundManager>().PlayBackgroundMusic(s);
}

}  // namespace ff
