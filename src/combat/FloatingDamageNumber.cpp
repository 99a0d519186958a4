/*
 * Animates one damage number: ShowDamage resets its age and alpha, and Update raises and fades it
 * until lifeTime is over.
 */
#include "combat/FloatingDamageNumber.h"

#include <cstdio>

#include "platform/core/Entity.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/render/WorldText.h"

namespace ff {

void FloatingDamageNumber::Awake() {
    if (!text) text = entity()->GetComponentInChildren<WorldText>(true);
    // Kept because Update fades the colour itself, and a reused number must start from its
    // original alpha.
    if (WorldText* t = text.get()) startAlpha_ = t->color.a;
}

void FloatingDamageNumber::ShowDamage(int damage) {
    damage_ = damage;
    age_ = 0.f;
    if (WorldText* t = text.get()) {
        // Written in place: a number fits the string's own buffer, so a hit allocates nothing.
        char digits[16];
        int n = std::snprintf(digits, sizeof digits, "%d", damage);
        t->text.assign(digits, size_t(n > 0 ? n : 0));
        t->color.a = startAlpha_;
    }
}

void FloatingDamageNumber::Update() {
    float dt = time().deltaTime;
    age_ += dt;
    entity()->Translate({0.f, riseSpeed * dt});
    if (WorldText* t = text.get()) {
        // At age 0.2 of 0.8, 0.75 of the starting alpha is left. A lifeTime of 0 avoids the
        // division and ends the number at its first Update.
        float left = lifeTime > 0.f ? 1.f - age_ / lifeTime : 0.f;
        t->color.a = startAlpha_ * (left > 0.f ? left : 0.f);
    }
    if (age_ < lifeTime) return;
    if (returnsToPool) entity()->SetActive(false);
    else scene()->Destroy(entity());
}

}  // namespace ff
