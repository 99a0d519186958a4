#pragma once
/// A health potion: the first touch by the collider tagged "Player" heals its entity by
/// `healthHeal`, raised by the potion talent, plays the pick sound and removes the potion. Used
/// once: a second touch in the same frame heals nothing.
#include "platform/audio/AudioClipRef.h"
#include "platform/core/Component.h"

namespace ff {

class MyHealthItemPicker : public Component {
public:
    int healthHeal = 20;
    /// Played on pick-up (the feedback of the potion).
    AudioClipRef mFeedback;
    bool picked = false;

    /// The heal of a potion of `healthHeal` with the potion talent `potionAdd` (percent),
    /// truncated toward zero.
    static int HealAmount(int healthHeal, int potionAdd);

    void OnTriggerEnter2D(Collider2D& other) override;
};

}  // namespace ff
