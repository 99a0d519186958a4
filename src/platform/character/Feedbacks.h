#pragma once
/// A short list of what to play when something happens (a hit, a shot, a death): a sound, a
/// camera shake raised as `CameraShakeEvent`, a template cloned at the spot, and a hit-stop of a
/// few frames. A component, so templates tune it; whoever holds a reference plays it with
/// `PlayFeedbacks(position)`. What it spawns comes from the scene's `SpawnPools` (a clone that
/// has finished is shown again), so a hit builds nothing once the fight has warmed up.
#include "platform/audio/AudioClipRef.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/templates/TemplateRef.h"

namespace ff {

class Feedbacks : public Component {
public:
    /// Played through the sound manager ("Audio/Hit"); empty: silent.
    AudioClipRef sound;
    float soundVolume = 1.f;
    /// Shake the camera: a duration of 0 means no shake.
    float shakeDuration = 0.f;
    float shakeAmplitude = 0.1f;
    float shakeFrequency = 40.f;
    /// Shown at the position, from the scene's pool of its clones.
    TemplateRef spawn;
    /// Frames of frozen game time (the time scale held at 0); 0: none.
    int hitStopFrames = 0;

    void PlayFeedbacks(Vec2 position);
    /// How many times it played (for tools and tests).
    int playCount() const { return playCount_; }

private:
    int playCount_ = 0;
};

}  // namespace ff
