#pragma once
/// The player's dash: the framework dash, with the health invulnerable from the start of a
/// dash until 0.5 s of game time after it ends, and the dash dial (`bar`, the interface
/// manager's `barB`) showing the cooldown's charge. `StopDash` is what the world calls on every
/// room change so a dash is not carried into the next room. The dial belongs to the interface;
/// the dash holds it by weak reference.
#include "platform/character/CharacterDash2D.h"
#include "platform/core/Object.h"
#include "platform/core/Timers.h"

namespace ff {

class Image;

class MyCharacterDash2D : public CharacterDash2D {
public:
    static constexpr float kInvulnerableAfterDash = 0.5f;

    /// A radial dial, filled by the cooldown's charge left.
    Ref<Image> bar;

    void DashStart() override;
    void DashStop() override;
    void StartDash() { DashStart(); }
    void StopDash() { DashStop(); }
    bool IsDashing() const { return dashing(); }
    void UpdateDashBar() override;

    void Initialization() override;

private:
    void CancelVulnerableTimer();
    TimerId vulnerableTimer_ = 0;
};

}  // namespace ff
