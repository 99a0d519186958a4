#pragma once
/// The character framework's input manager: what drives the player character, read once a
/// frame from the input service (keyboard, mouse, pads and on-screen controls alike) into a
/// primary movement and named buttons with down / held / up states. In mobile mode the
/// on-screen joystick's direction arrives through `SetMovement` (the stronger of it and the
/// devices' movement wins). With input detection off, nothing moves and no button is read.
///
/// A component of the game scene, found by characters through their player ID. It owns its
/// buttons. Buttons are initialised at start; every read rolls the frame first, so a reader
/// updated before the manager still sees this frame's values.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/character/IMButton.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace ff {

class Input;

class InputManager : public Component {
public:
    std::string playerID = "Player1";
    /// The on-screen controls drive the character.
    bool mobileMode = true;
    bool inputDetectionActive = true;

    bool IsMobile() const { return mobileMode; }
    /// This frame's movement, length at most 1.
    Vec2 PrimaryMovement();
    /// The on-screen joystick's direction for this frame (taken in mobile mode with detection on).
    virtual void SetMovement(Vec2 movement);

    IMButton& DashButton() {
        EnsureButtons();
        return *dash_;
    }
    IMButton& ShootButton() {
        EnsureButtons();
        return *shoot_;
    }
    IMButton& InteractButton() {
        EnsureButtons();
        return *interact_;
    }
    IMButton& SwitchWeaponButton() {
        EnsureButtons();
        return *switchWeapon_;
    }
    IMButton& PauseButton() {
        EnsureButtons();
        return *pause_;
    }
    /// A button by its ID, or null.
    IMButton* FindButton(std::string_view buttonID);
    const std::vector<std::unique_ptr<IMButton>>& ButtonList() {
        EnsureButtons();
        return buttons_;
    }

    // What on-screen buttons call.
    void DashButtonDown() { DashButton().SetState(IMButton::ButtonStates::ButtonDown); }
    void DashButtonPressed() { DashButton().SetState(IMButton::ButtonStates::ButtonPressed); }
    void DashButtonUp() { DashButton().SetState(IMButton::ButtonStates::ButtonUp); }
    void ShootButtonDown() { ShootButton().SetState(IMButton::ButtonStates::ButtonDown); }
    void ShootButtonPressed() { ShootButton().SetState(IMButton::ButtonStates::ButtonPressed); }
    void ShootButtonUp() { ShootButton().SetState(IMButton::ButtonStates::ButtonUp); }
    void InteractButtonDown() { InteractButton().SetState(IMButton::ButtonStates::ButtonDown); }
    void InteractButtonPressed() { InteractButton().SetState(IMButton::ButtonStates::ButtonPressed); }
    void InteractButtonUp() { InteractButton().SetState(IMButton::ButtonStates::ButtonUp); }

    /// The manager with that player ID in the scene, or null.
    static InputManager* Find(Scene& scene, std::string_view playerID);

    void Awake() override;
    void Start() override;
    void Update() override;

protected:
    /// Makes the framework's buttons; subclasses add theirs after calling it.
    virtual void InitializeButtons();
    /// The input button the shoot button mirrors; "" when something else sends the shots.
    virtual const char* ShootInputName() const { return "Fire"; }
    /// Adds a button the manager then updates like its own; returns it.
    IMButton* AddButton(std::string buttonID, IMButton::Action down, IMButton::Action pressed, IMButton::Action up,
                        std::string inputName);
    bool buttonsInitialised() const { return buttonsInitialised_; }
    /// This frame's primary movement is zero, whatever the devices and the joystick say.
    void ResetMovement();

private:
    friend class IMButton;
    /// Reads the devices once per frame.
    void EnsureFrame();
    void EnsureButtons();
    IMButton* AddOwnButton(const char* id, const char* input);
    long frame() const;

    Input* input_ = nullptr;
    std::vector<std::unique_ptr<IMButton>> buttons_;
    IMButton* dash_ = nullptr;
    IMButton* shoot_ = nullptr;
    IMButton* interact_ = nullptr;
    IMButton* switchWeapon_ = nullptr;
    IMButton* pause_ = nullptr;
    bool buttonsInitialised_ = false;
    long rolledFrame_ = -1;
    Vec2 deviceMovement_;
    Vec2 joystickMovement_;
    long joystickFrame_ = -1;
    long zeroFrame_ = -1;
};

}  // namespace ff
