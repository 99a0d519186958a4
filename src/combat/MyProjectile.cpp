/*
 * Turns a movement multiplier below 1 into a tint on the shot's sprite and takes it off again.
 * Update asks for a look every frame, and SetSlowedLook acts only when that differs from the
 * current one.
 */
#include "combat/MyProjectile.h"

#include "platform/core/Entity.h"
#include "platform/render/SpriteRenderer.h"

namespace ff {

void MyProjectile::Awake() {
    Projectile::Awake();
    sprite_ = entity()->GetComponentInChildren<SpriteRenderer>(true);
}

void MyProjectile::Update() { SetSlowedLook(MovementMultiplier() < 1.f); }

// A pooled shot goes back with its own colour.
void MyProjectile::OnDisable() { SetSlowedLook(false); }

void MyProjectile::SetSlowedLook(bool on) {
    // Without this check a second slowed frame would save the tinted colour as ownColor_ and tint
    // it again.
    if (on == slowedLook_) return;
    SpriteRenderer* s = sprite_.get();
    if (!s) return;
    slowedLook_ = on;
    if (on) {
        ownColor_ = s->color;
        s->color = Color{ownColor_.r * slowedTint.r, ownColor_.g * slowedTint.g, ownColor_.b * slowedTint.b, ownColor_.a};
    } else {
        s->color = ownColor_;
    }
}

}  // namespace ff
