#pragma once
/// The view-size slider: a value v of 0..1 is the camera's half height 4 + 4 v (the default 6 sits
/// at 0.5). Moved, it stores the size, applies it to the main camera and keeps the camera inside
/// the room again.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace ff {

class Camera;
class Slider;

class 视野设置 : public Component {
public:
    Ref<Slider> 视野Slider;

    /// The size the slider value stands for.
    static float SizeOf(float value) { return value * 4.f + 4.f; }
    void 设置视野(float 视野);

    void Awake() override;
    void OnEnable() override;

private:
    Camera* MainCamera() const;
};

}  // namespace ff
