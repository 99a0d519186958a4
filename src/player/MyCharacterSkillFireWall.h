#pragma once
/// The fire wall, an ability of the player on the third shoot button ("ThirdShoot"): on the
/// frame the button goes down, when the cooldown is ready and the character is in the normal
/// condition, it throws a clone of `fire` from the player onto every tile within 3 tiles of the
/// player's tile (29 tiles), each landing after a random 0.2 … 0.5 s (in-expo) and burning for a
/// random 3.5 … 4.5 s. Its cooldown dial is the interface manager's `barY`. The fires belong to
/// the scene (they burn out by themselves); the dial is held by weak reference.
#include "platform/character/CharacterAbility.h"
#include "platform/character/Cooldown.h"
#include "platform/core/Object.h"
#include "platform/templates/TemplateRef.h"

namespace ff {

class Image;
class MyInputManager;

class MyCharacterSkillFireWall : public CharacterAbility {
public:
    static constexpr int kRadius = 3;

    TemplateRef fire;
    Cooldown cooldown;
    Ref<Image> bar;

    /// Fires thrown since the start, for the pilot and tests.
    int thrown() const { return thrown_; }

    void Initialization() override;
    void HandleInput() override;
    void ProcessAbility() override;

private:
    void Throw();

    Ref<MyInputManager> myInputManager_;
    int thrown_ = 0;
};

}  // namespace ff
