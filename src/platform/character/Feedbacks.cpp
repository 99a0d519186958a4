#include "platform/character/Feedbacks.h"

#include "platform/audio/SoundManager.h"
#include "platform/character/CameraShakeEvent.h"
#include "platform/character/SpawnPools.h"
#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/core/Scene.h"
#include "platform/templates/Templates.h"

namespace ff {

void Feedbacks::PlayFeedbacks(Vec2 position) {
    ++playCount_;
    Engine& e = engine();
    if (!sound.empty()) e.Service<SoundManager>().PlaySound(sound, position, false, soundVolume);
    if (shakeDuration > 0.f) {
        CameraShakeEvent shake;
        shake.duration = shakeDuration;
        shake.amplitude = shakeAmplitude;
        shake.frequency = shakeFrequency;
        e.events().Raise(shake);
    }
    if (!spawn.empty())
        if (const Template* t = spawn.Get(e.Service<Templates>()))
            if (Scene* s = e.activeScene()) s->System<SpawnPools>().Spawn(*t, position);
    if (hitStopFrames > 0 && e.time().timeScale > 0.f) {
        // A real-time timer with no owner: the time scale comes back even if this entity is
        // pooled or destroyed during the stop. A pause asked meanwhile (time scale changed by
        // someone else) is left alone.
        e.time().timeScale = 0.f;
        float seconds = float(hitStopFrames) / 60.f;
        Time* clock = &e.time();
        scene()->timers().After(seconds, [clock] {
            if (clock->timeScale == 0.f) clock->timeScale = 1.f;
        }, true, nullptr);
    }
}

}  // namespace ff
