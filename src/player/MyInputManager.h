#pragma once
/// The game's input manager: the framework's, with the third shoot button "ThirdShoot" (the
/// fire-wall skill, F or the pad's left trigger), the fire cannon's "Cannon" button and the interface entities other parts reach through it (its shoot button
/// is pressed by the weapon slots only, not by Fire directly): the free-item pick
/// label and the talent-tree screen. It listens to both on-screen joysticks' direction events;
/// while the game is paused (time scale 0) they cannot move the player. Stores itself in
/// `MyInstance()` when its buttons are initialised. The entities belong to the interface; the
/// manager holds them by weak reference.
#include "platform/character/InputManager.h"
#include "platform/core/Object.h"

namespace ff {

class Entity;

class MyInputManager : public InputManager {
public:
    static constexpr const char* kThirdShoot = "ThirdShoot";
    static constexpr const char* kCannon = "Cannon";

    /// The free-item pick label.
    Ref<Entity> ButtonPick;
    /// The talent-tree screen, shown by the old man.
    Ref<Entity> skillTree;

    static MyInputManager* MyInstance() { return myInstance_.get(); }

    IMButton& ThirdShootButton() {
        EnsureThirdShoot();
        return *thirdShoot_;
    }
    void ThirdShootButtonDown() { ThirdShootButton().SetState(IMButton::ButtonStates::ButtonDown); }
    void ThirdShootButtonPressed() { ThirdShootButton().SetState(IMButton::ButtonStates::ButtonPressed); }
    void ThirdShootButtonUp() { ThirdShootButton().SetState(IMButton::ButtonStates::ButtonUp); }
    /// The fire cannon's button.
    IMButton& CannonButton() {
        EnsureThirdShoot();
        return *cannon_;
    }

    /// The joystick's direction: none while paused, else the framework's rule.
    void SetMovement(Vec2 movement) override;

    void Awake() override;

protected:
    void InitializeButtons() override;
    /// The weapon slots send every shot (their cooldowns and bursts decide), never Fire itself.
    const char* ShootInputName() const override { return ""; }

private:
    void EnsureThirdShoot();
    static inline Ref<MyInputManager> myInstance_;
    IMButton* thirdShoot_ = nullptr;
    IMButton* cannon_ = nullptr;
};

}  // namespace ff
