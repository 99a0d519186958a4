#pragma once
/// The game's projectile: the framework's flight (an enemy's shot already flies at half its
/// distance per step while the time necklace runs), and the look of that slowdown: a slowed
/// shot's sprite takes on `slowedTint` and gets its own colour back when the necklace stops.
/// The sprite is the first one in the shot's tree, held by weak reference.
#include "platform/character/Projectile.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace ff {

class SpriteRenderer;

class MyProjectile : public Projectile {
public:
    Color slowedTint = Color::Rgba8(150, 170, 255);

    bool slowedLook() const { return slowedLook_; }

    void Awake() override;
    void OnDisable() override;
    void Update() override;

private:
    void SetSlowedLook(bool on);

    Ref<SpriteRenderer> sprite_;
    Color ownColor_ = Color::White();
    bool slowedLook_ = false;
};

}  // namespace ff
