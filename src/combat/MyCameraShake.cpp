#include "combat/MyCameraShake.h"

#include "platform/character/CameraShakeEvent.h"
#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"

namespace ff {

void MyCameraShake::OnEnable() {
    listener_ = engine().events().Listen<CameraShakeEvent>(this, [this](const CameraShakeEvent& e) {
        shakeTime = e.duration;
        amplitude = e.amplitude;
    });
}

void MyCameraShake::OnDisable() {
    engine().events().Unlisten(listener_);
    listener_ = 0;
}

void MyCameraShake::LateUpdate() {
    // Last frame's offset is taken back first, so the camera never wanders off where it stands
    // (unless something else, like the follow, has placed it anew since).
    Vec2 here = entity()->localPosition();
    origin = here == shakenTo_ ? here - offset_ : here;
    offset_ = {};
    if (shakeTime > 0.f && time().timeScale != 0.f) {
        offset_ = Random::InsideUnitCircle() * amplitude;
        shakeTime -= time().deltaTime;
    }
    if (offset_ != Vec2{} || here != origin) entity()->SetLocalPosition(origin + offset_);
    shakenTo_ = origin + offset_;
}

}  // namespace ff
