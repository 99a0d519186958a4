#pragma once
/// Turns the player's held weapon every frame. With a mouse or a pad the player aims: at the
/// mouse while it moves or its button is down, along the right stick while it is deflected.
/// Otherwise the weapon aims itself at the nearest enemy in sight within the held weapon's range
/// (`PlayerDataUtility::AimDistance`), whose aim marker it shows; failing that at the nearest
/// breakable thing in sight (the marker stays as it was); failing that along the way the
/// character walks. A frozen character aims along its walk. Holds the weapon, its aim and the
/// last marker by weak reference; owns nothing.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Layers.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace ff {

class Character;
class Collider2D;
class Entity;
class TargetArrow;
class Weapon;
class WeaponAim;

class MyCharacterAutoAim : public Component {
public:
    /// Seconds the mouse keeps the aim after it last moved.
    static constexpr double kMouseAimHold = 1.5;

    LayerMask aimTargetMask = Layers::Mask(Layers::Enemies);
    /// Layers that block sight; also the layers of breakable things to aim at when no enemy is.
    LayerMask obstacleMask = Layers::Mask(Layers::Obstacles);

    Vec2 aim() const { return aim_; }
    /// The enemy the weapon aims at this frame, or null.
    Entity* target() const { return target_.get(); }

    void Awake() override;
    void Update() override;

private:
    /// The player's own aim this frame, from mouse or pad; false when the player is not aiming.
    bool PlayerAim(Vec2 weaponAt, Vec2& out);
    Entity* Nearest(LayerMask layers, Vec2 from, Vec2 weaponAt, bool mayHitItself);
    void AimAt(Vec2 aim);
    void AimAlongMovement();

    Ref<Character> character_;
    Ref<Weapon> weapon_;
    Ref<WeaponAim> weaponAim_;
    Ref<TargetArrow> preTargetArrow_;
    Ref<Entity> target_;
    Vec2 aim_{10.f, 0.f};
    Vec2 lastMouse_{-1e9f, -1e9f};
    double mouseMovedAt_ = -1e9;
    std::vector<Collider2D*> found_;
};

}  // namespace ff
