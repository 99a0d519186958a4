#pragma once
/// A spike trap: its animation starts after a random wait of up to 2 seconds, so the traps of a
/// room run out of step.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace ff {

class Animator;

class MySpike : public Component {
public:
    static constexpr float kMaxDelay = 2.f;
    Ref<Animator> anim;

    void Start() override;

private:
    Routine StartLater();
};

}  // namespace ff
