#pragma once
/// The fire cannon, an ability of the player: one cannon shell (a clone of `cannon`, a
/// projectile carrying its own damage) from the held weapon's muzzle along the weapon's current
/// aim, when the cooldown is ready. What starts it is the input manager's "Cannon" button (C,
/// the pad's left-stick click, the on-screen cannon button) in the normal condition; `SkillStart`
/// is the shot itself and may be called by the pilot as well. Its cooldown dial is the interface
/// manager's `barX`. Shells belong to the scene and end as projectiles do; the dial and the input
/// manager are held by weak reference.
#include "platform/character/CharacterAbility.h"
#include "platform/character/Cooldown.h"
#include "platform/core/Object.h"
#include "platform/templates/TemplateRef.h"

namespace ff {

class Image;
class MyInputManager;

class MyCharacterFireCannon : public CharacterAbility {
public:
    TemplateRef cannon;
    Cooldown cooldown;
    Ref<Image> bar;

    /// Fires one shell when the cooldown is ready and a weapon is held; false otherwise.
    bool SkillStart();
    int fired() const { return fired_; }

    void Initialization() override;
    void HandleInput() override;
    void ProcessAbility() override;

private:
    Ref<MyInputManager> myInputManager_;
    int fired_ = 0;
};

}  // namespace ff
