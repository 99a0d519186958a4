#pragma once
/// The warning flash of an enemy's weapon before it fires: the weapon's sprite ("Model/GFX")
/// blinks white five times a second for about the warning time.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace ff {

class SpriteRenderer;

class MyWeaponWarning : public Component {
public:
    static constexpr float kBlinkStep = 0.1f;
    Ref<SpriteRenderer> spriteRenderer;

    void ShowWarning(float warningTime);
    /// Blinks started so far (for tools and tests).
    int blinkCount() const { return blinks_; }
    /// Whether the weapon is flashing its warning now, as anyone looking at it sees.
    bool warning() const;

    void Awake() override;

private:
    Routine Blink(float warningTime);
    int blinks_ = 0;
    double warningUntil_ = -1;
};

}  // namespace ff
