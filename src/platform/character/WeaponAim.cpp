/*
 * Keeps the direction a weapon aims in and turns its model to match: a new aim is stored, then
 * applied as a world rotation and, when enabled, a vertical mirror.
 */
#include "platform/character/WeaponAim.h"

#include <cmath>

#include "platform/core/Entity.h"

namespace ff {

void WeaponAim::Awake() {
    if (!model) model = entity();
}

void WeaponAim::SetCurrentAim(Vec2 aim) {
    if (aim.SqrLength() < 1e-10f) return;  // no direction: keep the last one
    currentAim_ = aim;
    Apply();
}

Vec2 WeaponAim::AimDirection() const {
    return currentAim_.SqrLength() < 1e-10f ? Vec2{1.f, 0.f} : currentAim_.Normalized();
}

void WeaponAim::Apply() {
    Entity* m = model.get();
    if (!m) m = entity();
    if (!m) return;
    angle_ = currentAim_.AngleDegrees();
    m->SetRotation(angle_);
    if (flipWhenAimingLeft) {
        Vec2 s = m->localScale();
        // Starting from the absolute value keeps repeated aims stable: a y scale of 2 stays at -2
        // through any number of left aims and returns to 2 on the right.
        float y = std::fabs(s.y);
        s.y = currentAim_.x < 0.f ? -y : y;
        if (s != m->localScale()) m->SetLocalScale(s);
    }
}

}  // namespace ff
