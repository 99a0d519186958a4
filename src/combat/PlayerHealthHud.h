#pragma once
/// The player's health in the heads-up display: a bar that fills with current over maximum
/// health and the numbers beside it ("37/50"), a shield mark while the holy shield is up, and a
/// red flash over the screen edge when a hit lands. Reads the player (the entity tagged
/// "Player") every frame; holds its widgets by weak reference.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace ff {

class Entity;
class Health;
class Image;
class Text;

class PlayerHealthHud : public Component {
public:
    Ref<Image> fill;
    Ref<Text> valueText;
    /// Shown while the holy shield turns hits away.
    Ref<Entity> shieldMark;
    /// A full-screen image whose alpha jumps up on a hit and fades.
    Ref<Image> hurtFlash;
    float hurtFlashAlpha = 0.35f;
    float hurtFlashFade = 0.4f;

    void Update() override;

private:
    Ref<Health> health_;
    int lastHealth_ = -1;
    float flash_ = 0.f;
};

}  // namespace ff
