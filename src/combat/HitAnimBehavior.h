#pragma once
/// One-shot hit effects: once their animation has played through once, the effect entity (the
/// animator's) is destroyed.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace ff {

class Animator;

class HitAnimBehavior : public Component {
public:
    /// Default the first animator on the entity or its children.
    Ref<Animator> animator;

    void Start() override;
    void Update() override;
};

}  // namespace ff
