#pragma once
/// The dash: on the "Dash" button (or when asked), the character rushes `dashDistance` units in
/// `dashDuration` seconds along its movement input, or along the way it last moved when the
/// input is still. Walls stop a dash as they stop walking. The `cooldown` must be ready to
/// start one. While dashing the movement ability lets go of the controller. The dash keeps its
/// own time on the physics steps, so its distance does not depend on the frame rate.
#include "platform/character/CharacterAbility.h"
#include "platform/character/Cooldown.h"
#include "platform/core/Math.h"

namespace ff {

class CharacterDash2D : public CharacterAbility {
public:
    float dashDistance = 3.f;
    float dashDuration = 0.2f;
    Cooldown cooldown;

    /// Starts a dash when the character may act, is not dashing already and the cooldown is ready.
    virtual void DashStart();
    /// Ends the dash in progress at once; does nothing when there is none.
    virtual void DashStop();
    bool dashing() const { return dashing_; }
    Vec2 dashDirection() const { return direction_; }

    void Initialization() override;
    void HandleInput() override;
    void ProcessAbility() override;
    void ResetAbility() override;
    void FixedUpdate() override;
    void OnDisable() override;

protected:
    /// Every frame, after the cooldown has moved on; a dial of the interface shows it.
    virtual void UpdateDashBar() {}

private:
    bool dashing_ = false;
    float elapsed_ = 0.f;
    Vec2 direction_{1, 0};
};

}  // namespace ff
