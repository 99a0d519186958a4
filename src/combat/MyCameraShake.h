#pragma once
/// Shakes the camera it sits on: a `CameraShakeEvent` sets how long and how far; every frame
/// after all updates, while time runs, the camera is put at a random point of a disc of that
/// radius around where it stands, and put back when the shake ends.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace ff {

class MyCameraShake : public Component {
public:
    float shakeTime = 0.f;
    float amplitude = 0.f;
    Vec2 origin;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    uint64_t listener_ = 0;
    Vec2 offset_;
    Vec2 shakenTo_;
};

}  // namespace ff
