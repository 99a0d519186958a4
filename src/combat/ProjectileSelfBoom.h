#pragma once
/// A shot's range: once it has flown `waitDistanceToBoom` from where it was enabled (plus the
/// range talent for the player's shots) it destroys itself through its own health, with its
/// death effects and `boomFeedBack`. A shot that already hurt something does not go off again.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace ff {

class Feedbacks;
class MyDamageOnTouch;
class Projectile;

class ProjectileSelfBoom : public Component {
public:
    float waitDistanceToBoom = 8.f;
    Ref<Feedbacks> boomFeedBack;
    Vec2 origin;
    bool boomed = false;

    void SelfBoom();
    /// The range of this shot now, talent included.
    float Range() const;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    Ref<Projectile> projectile_;
    Ref<MyDamageOnTouch> touch_;
};

}  // namespace ff
