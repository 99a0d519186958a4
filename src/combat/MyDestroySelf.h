#pragma once
/// Destroys its entity `waitTime` seconds after it starts (short-lived effects). On a clone from
/// the scene's effect pools it switches its entity off instead, `waitTime` after each time it is
/// switched on, so the pool shows the effect again.
#include "platform/core/Component.h"
#include "platform/core/Timers.h"

namespace ff {

class MyDestroySelf : public Component {
public:
    float waitTime = 3.f;

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    bool pooled_ = false;
    TimerId timer_ = 0;
};

}  // namespace ff
