#pragma once
/// The game's touch damage. Walls within `distance` of where it was enabled are ignored (a shot
/// fired next to a wall is not stopped by it); a shot or hazard hurts one body per life, while an
/// enemy's own body (tagged "Enemy") hurts on every contact; a raised holy shield takes the hit
/// without damage, push or freeze; and a `frozenTime` above 0 freezes instead of pushing back.
/// A wall counts as near when one of its shapes reaches into that circle while the shot is still
/// inside it. A trigger without health (an area marker, such as the floor kept clear round a
/// portal) is passed as if it were not there. Its state is reset each time it is enabled, so
/// pooled shots start every life afresh.
#include "platform/character/DamageOnTouch.h"
#include "platform/core/Object.h"

namespace ff {

class CharacterSkillState;
class TopDownController2D;

class MyDamageOnTouch : public DamageOnTouch {
public:
    float frozenTime = 0.f;
    float distance = 1.f;
    /// A damaging hit has happened in this life.
    bool boomed = false;

    Vec2 originPos() const { return originPos_; }
    /// The freeze state of the body last hit (null when it has none).
    CharacterSkillState* lastSkillState() const { return skillState_.get(); }

    void Colliding(Collider2D& collider) override;
    void OnCollideWithDamageable(Health& health) override;
    void SelfDamage(int damage) override;

    void Awake() override;
    void OnEnable() override;

private:
    bool WallNearOrigin(Collider2D& wall);

    bool DamageOnlyOneObject = true;
    std::vector<Collider2D*> nearWalls_;  // scratch of the wall test
    Vec2 originPos_;
    Ref<CharacterSkillState> skillState_;
    Ref<TopDownController2D> controller_;
};

}  // namespace ff
