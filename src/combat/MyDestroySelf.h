#pragma once
/// Destroys its entity `waitTime` seconds after it starts (short-lived effects).
#include "platform/core/Component.h"

namespace ff {

class MyDestroySelf : public Component {
public:
    float waitTime = 3.f;

    void Start() override;
};

}  // namespace ff
