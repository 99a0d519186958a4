/*
 * Adds two buttons to the framework's input and feeds both joysticks into one movement method that
 * is blocked while time is stopped. InitializeButtons fills the button pointers, and the accessors
 * go through EnsureThirdShoot first so that they can be used early.
 */
#include "player/MyInputManager.h"

#include "platform/core/Engine.h"
#include "platform/core/EventBus.h"
#include "platform/ui/JoystickEvents.h"

namespace ff {

void MyInputManager::Awake() {
    InputManager::Awake();
    auto& events = engine().events();
    // The listeners stay registered while the manager is disabled, so each event checks the state
    // before moving anything.
    events.Listen<FixedJoystickEvent>(this, [this](const FixedJoystickEvent& e) {
        if (IsActiveAndEnabled()) SetMovement(e.direction);
    });
    events.Listen<FloatingJoystickEvent>(this, [this](const FloatingJoystickEvent& e) {
        if (IsActiveAndEnabled()) SetMovement(e.direction);
    });
}

void MyInputManager::InitializeButtons() {
    myInstance_ = this;
    InputManager::InitializeButtons();
    thirdShoot_ = AddButton(
        kThirdShoot, [this] { ThirdShootButtonDown(); }, [this] { ThirdShootButtonPressed(); },
        [this] { ThirdShootButtonUp(); }, kThirdShoot);
    cannon_ = AddButton(kCannon, nullptr, nullptr, nullptr, kCannon);
}

void MyInputManager::EnsureThirdShoot() {
    // Testing one pointer covers both buttons, since InitializeButtons creates the two together.
    if (!thirdShoot_) FindButton(kThirdShoot);  // initialises the buttons on first use
}

void MyInputManager::SetMovement(Vec2 movement) {
    if (time().timeScale == 0.f) {
        ResetMovement();
        return;
    }
    InputManager::SetMovement(movement);
}

}  // namespace ff
