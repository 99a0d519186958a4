/*
 * Polls the player's health each frame and copies it into the widgets that are set, so nothing has
 * to report a change. The health is looked up again whenever the reference is empty, and
 * lastHealth_ keeps the previous reading so that a loss can be noticed.
 */
#include "combat/PlayerHealthHud.h"

#include <algorithm>
#include <string>

#include "platform/character/Health.h"
#include "platform/core/Entity.h"
#include "platform/core/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/MyCharacterSkillShield.h"

namespace ff {

void PlayerHealthHud::Update() {
    if (!health_)
        if (Entity* p = scene()->FindWithTag("Player")) health_ = p->GetComponent<Health>();
    Health* h = health_.get();
    if (!h) return;
    // The maximum is held at 1 or more, so the fill never divides by zero; health -3 of 50 reads
    // "0/50".
    const int current = std::max(0, h->currentHealth), maximum = std::max(1, h->maximumHealth);
    if (Image* f = fill.get()) f->fillAmount = std::clamp(float(current) / float(maximum), 0.f, 1.f);
    if (Text* t = valueText.get()) t->text = std::to_string(current) + "/" + std::to_string(maximum);
    if (Entity* mark = shieldMark.get()) {
        auto* shield = h->GetComponent<MyCharacterSkillShield>();
        mark->SetActive(shield && shield->skillUsing);
    }
    // lastHealth_ starts at -1, which keeps the first reading from flashing.
    if (lastHealth_ >= 0 && current < lastHealth_) flash_ = hurtFlashAlpha;
    lastHealth_ = current;
    if (Image* f = hurtFlash.get()) {
        f->color.a = flash_;
        f->entity()->SetActive(flash_ > 0.f);
        // With the defaults, 0.35 of alpha fades in 0.4 s. Unscaled time lets it fade while game
        // time is slowed or stopped.
        flash_ = std::max(0.f, flash_ - time().unscaledDeltaTime * hurtFlashAlpha / std::max(0.01f, hurtFlashFade));
    }
}

}  // namespace ff
