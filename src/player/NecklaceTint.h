#pragma once
/// The screen's look while the time necklace runs: the image on this entity (a tint over the
/// whole view) is drawn only while `EnemySlowdown` is on, breathing between `minAlpha` and
/// `maxAlpha` once every `period` seconds. A component of the interface; owns nothing.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace ff {

class Image;

class NecklaceTint : public Component {
public:
    float minAlpha = 0.14f;
    float maxAlpha = 0.26f;
    float period = 1.f;

    bool shown() const;

    void Awake() override;
    void Update() override;

private:
    Ref<Image> image_;
    float phase_ = 0.f;
};

}  // namespace ff
