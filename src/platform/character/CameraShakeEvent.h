#pragma once
/// Raised on the engine's event bus by feedbacks and anything else that shakes the camera. The
/// camera's shaker listens while it is enabled; nobody listening means no shake.
namespace ff {

struct CameraShakeEvent {
    float duration = 0.2f;
    float amplitude = 0.1f;
    float frequency = 40.f;
    bool infinite = false;
    int channel = 0;
};

}  // namespace ff
