/*
 * Start gathers the sprite renderers below the entity, Hurt and Frozen write an amount and a
 * colour into their materials, and Update lowers that amount frame by frame. The material itself
 * holds the progress of the fade, so no timer is kept. The character's Frozen condition blocks
 * both Hurt and the fade, which lets the tint hold.
 */
#include "combat/HurtLightSelf.h"

#include "platform/character/Character.h"
#include "platform/core/Entity.h"
#include "platform/core/Time.h"
#include "platform/render/Material.h"
#include "platform/render/SpriteRenderer.h"

namespace ff {

void HurtLightSelf::Start() {
    character_ = GetComponent<Character>();
    spriteRenderers.clear();
    for (SpriteRenderer* s : entity()->GetComponentsInChildren<SpriteRenderer>(true)) spriteRenderers.emplace_back(s);
}

bool HurtLightSelf::IsFrozen() const {
    const Character* c = character_.get();
    return c && c->condition() == CharacterConditions::Frozen;
}

void HurtLightSelf::Hurt() {
    if (IsFrozen()) return;
    for (auto& r : spriteRenderers)
        if (SpriteRenderer* s = r.get(); s && s->material().hasFlash()) {
            s->material().SetFloat("_FlashAmount", 1.f);
            s->material().SetColor("_FlashColor", kHurtColor);
        }
}

void HurtLightSelf::Frozen() {
    for (auto& r : spriteRenderers)
        if (SpriteRenderer* s = r.get(); s && s->material().hasFlash()) {
            s->material().SetFloat("_FlashAmount", 0.6f);
            s->material().SetColor("_FlashColor", kFrozenColor);
        }
}

void HurtLightSelf::Update() {
    if (IsFrozen()) return;
    // With 0.5 s and a frame of 0.02 s the step is 0.04, so a full flash takes about 25 frames. A
    // duration of zero or less would divide badly, so it clears the flash in one update.
    float step = resumeDuration > 0.f ? time().deltaTime / resumeDuration : 1.f;
    for (auto& r : spriteRenderers) {
        SpriteRenderer* s = r.get();
        if (!s || !s->material().hasFlash()) continue;
        float amount = s->material().flashAmount();
        if (amount <= 0.f) continue;
        amount -= step;
        if (amount < 0.f) {
            s->material().SetFloat("_FlashAmount", 0.f);
            s->material().SetColor("_FlashColor", kHurtColor);
        } else {
            s->material().SetFloat("_FlashAmount", amount);
        }
    }
}

}  // namespace ff
