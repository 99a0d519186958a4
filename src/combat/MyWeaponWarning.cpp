/*
 * Flashes a weapon's sprite by switching a material value in a routine, while a separate deadline
 * in game time tells whether the warning is on. ShowWarning starts the one and extends the other;
 * the routine does not read the deadline.
 */
#include "combat/MyWeaponWarning.h"

#include <algorithm>

#include "platform/core/Entity.h"
#include "platform/core/Time.h"
#include "platform/render/Material.h"
#include "platform/render/SpriteRenderer.h"

namespace ff {

void MyWeaponWarning::Awake() {
    if (Entity* gfx = entity()->Find("Model/GFX")) spriteRenderer = gfx->GetComponent<SpriteRenderer>();
}

void MyWeaponWarning::ShowWarning(float warningTime) {
    if (!IsActiveAndEnabled()) return;
    // The later deadline wins: 1 s asked at time 10 gives 11, and 0.5 s asked at 10.2 still leaves
    // 11.
    warningUntil_ = std::max(warningUntil_, time().time + double(warningTime));
    StartRoutine(Blink(warningTime));
}

bool MyWeaponWarning::warning() const { return IsActiveAndEnabled() && time().time < warningUntil_; }

Routine MyWeaponWarning::Blink(float warningTime) {
    float t = warningTime;
    // The time left is checked once per on-off pair, so a warning of 0.3 s makes two full blinks
    // and takes about 0.4 s.
    while (t > 0.f) {
        ++blinks_;
        if (SpriteRenderer* s = spriteRenderer.get()) s->material().SetFloat("_FlashAmount", 1.f);
        co_await WaitSeconds(kBlinkStep);
        t -= kBlinkStep;
        if (SpriteRenderer* s = spriteRenderer.get()) s->material().SetFloat("_FlashAmount", 0.f);
        co_await WaitSeconds(kBlinkStep);
        t -= kBlinkStep;
    }
}

}  // namespace ff
