#pragma once
/// Where a weapon points. Whoever aims (the player's auto-aim, an enemy's aiming task) sets the
/// current aim; the aim turns the weapon's model toward it and mirrors the model vertically when
/// it points left, so a held sprite is never shown upside down. The model is an entity of the
/// weapon (the weapon entity itself when none is set).
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace ff {

class Entity;

class WeaponAim : public Component {
public:
    /// What turns; default the weapon's own entity.
    Ref<Entity> model;
    /// Mirror the model on y while aiming left.
    bool flipWhenAimingLeft = true;

    /// The direction (not necessarily unit) the weapon points along; right until set.
    Vec2 currentAim() const { return currentAim_; }
    void SetCurrentAim(Vec2 aim);
    /// The unit direction of the aim (right when the aim is zero).
    Vec2 AimDirection() const;
    /// The model's world angle in degrees.
    float currentAngle() const { return angle_; }

    void Awake() override;

private:
    void Apply();
    Vec2 currentAim_{1.f, 0.f};
    float angle_ = 0.f;
};

}  // namespace ff
