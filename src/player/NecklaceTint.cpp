/*
 * Polls the skill flag each frame and turns one image on or off to match. Each switch resets the
 * phase, so the tint comes in from near its faintest.
 */
#include "player/NecklaceTint.h"

#include <cmath>

#include "platform/character/EnemySlowdown.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"

namespace ff {

void NecklaceTint::Awake() {
    image_ = GetComponent<Image>();
    if (Image* i = image_.get()) i->SetEnabled(false);
}

bool NecklaceTint::shown() const {
    const Image* i = image_.get();
    return i && i->enabled();
}

void NecklaceTint::Update() {
    Image* i = image_.get();
    if (!i) return;
    bool on = EnemySlowdown::时间项链技能();
    if (i->enabled() != on) {
        i->SetEnabled(on);
        phase_ = 0.f;
    }
    if (!on) return;
    phase_ += time().unscaledDeltaTime;
    // An inverted cosine: 0 at phase 0, 1 at half a period, so the default alphas run from 0.14 to
    // 0.26.
    float wave = 0.5f - 0.5f * std::cos(6.2831853f * phase_ / (period > 0.f ? period : 1.f));
    i->color.a = minAlpha + (maxAlpha - minAlpha) * wave;
}

}  // namespace ff
