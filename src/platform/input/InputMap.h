#pragma once
/// The default mapping of devices onto the game's one input model: a movement vector, an aim
/// vector and named buttons. Keyboard, mouse and gamepad reach the same names, so game code asks
/// for "Fire", never for J or the right trigger. The table is constant; `Input` copies it at
/// creation and may be given more buttons (`Input::AddButton`). These are the defaults: the
/// player's own choice of keys (`KeyBindings`) replaces them.
///
/// | name           | keyboard      | mouse | gamepad            |
/// |----------------|---------------|-------|--------------------|
/// | movement       | WASD, arrows  |       | left stick, d-pad  |
/// | aim            |               | point | right stick        |
/// | "Fire"         | J             | left  | right trigger      |
/// | "Dash"         | Space         |       | B                  |
/// | "Skill"        | K             |       | X                  |
/// | "ThirdShoot"   | F             |       | left trigger       |
/// | "Cannon"       | C             |       | left-stick click   |
/// | "SwitchWeapon" | Q             | right, wheel down | right shoulder, Y |
/// | "PreviousWeapon" |             | wheel up | left shoulder   |
/// | "Slot1".."Slot3" | 1, 2, 3     |       |                    |
/// | "Interact"     | E             |       | A                  |
/// | "Pause"        | Escape, back  |       | Start              |
/// | "Map"          | Tab           |       | Back               |
#include <array>
#include <cstdint>
#include <string_view>

#include <SDL2/SDL.h>

namespace ff {

/// The devices' parts that hold one named button. Unused places are "none" values.
struct ButtonBinding {
    std::string_view name;
    std::array<SDL_Scancode, 2> keys{SDL_SCANCODE_UNKNOWN, SDL_SCANCODE_UNKNOWN};
    uint8_t mouseButton = 0;  // SDL_BUTTON_LEFT...; 0 none
    std::array<SDL_GameControllerButton, 2> padButtons{SDL_CONTROLLER_BUTTON_INVALID,
                                                       SDL_CONTROLLER_BUTTON_INVALID};
    SDL_GameControllerAxis padTrigger = SDL_CONTROLLER_AXIS_INVALID;  // held past kTriggerThreshold
    /// A notch of the mouse wheel taps the button: +1 away from the user (up), -1 towards; 0 none.
    int wheel = 0;
};

struct InputMap {
    /// Stick deflection below this reads as zero; above it the stick is rescaled to start at 0.
    static constexpr float kStickDeadZone = 0.25f;
    /// A trigger counts as a held button from this far pressed (0..1).
    static constexpr float kTriggerThreshold = 0.5f;

    static constexpr std::array<SDL_Scancode, 2> kUp{SDL_SCANCODE_W, SDL_SCANCODE_UP};
    static constexpr std::array<SDL_Scancode, 2> kDown{SDL_SCANCODE_S, SDL_SCANCODE_DOWN};
    static constexpr std::array<SDL_Scancode, 2> kLeft{SDL_SCANCODE_A, SDL_SCANCODE_LEFT};
    static constexpr std::array<SDL_Scancode, 2> kRight{SDL_SCANCODE_D, SDL_SCANCODE_RIGHT};

    static constexpr std::array<ButtonBinding, 13> kButtons{{
        {"Fire", {SDL_SCANCODE_J, SDL_SCANCODE_UNKNOWN}, SDL_BUTTON_LEFT,
         {SDL_CONTROLLER_BUTTON_INVALID, SDL_CONTROLLER_BUTTON_INVALID}, SDL_CONTROLLER_AXIS_TRIGGERRIGHT},
        {"Dash", {SDL_SCANCODE_SPACE, SDL_SCANCODE_UNKNOWN}, 0,
         {SDL_CONTROLLER_BUTTON_B, SDL_CONTROLLER_BUTTON_INVALID}, SDL_CONTROLLER_AXIS_INVALID},
        {"Skill", {SDL_SCANCODE_K, SDL_SCANCODE_UNKNOWN}, 0,
         {SDL_CONTROLLER_BUTTON_X, SDL_CONTROLLER_BUTTON_INVALID}, SDL_CONTROLLER_AXIS_INVALID},
        {"ThirdShoot", {SDL_SCANCODE_F, SDL_SCANCODE_UNKNOWN}, 0,
         {SDL_CONTROLLER_BUTTON_INVALID, SDL_CONTROLLER_BUTTON_INVALID}, SDL_CONTROLLER_AXIS_TRIGGERLEFT},
        {"Cannon", {SDL_SCANCODE_C, SDL_SCANCODE_UNKNOWN}, 0,
         {SDL_CONTROLLER_BUTTON_LEFTSTICK, SDL_CONTROLLER_BUTTON_INVALID}, SDL_CONTROLLER_AXIS_INVALID},
        {"SwitchWeapon", {SDL_SCANCODE_Q, SDL_SCANCODE_UNKNOWN}, SDL_BUTTON_RIGHT,
         {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, SDL_CONTROLLER_BUTTON_Y}, SDL_CONTROLLER_AXIS_INVALID, -1},
        {"PreviousWeapon", {SDL_SCANCODE_UNKNOWN, SDL_SCANCODE_UNKNOWN}, 0,
         {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, SDL_CONTROLLER_BUTTON_INVALID}, SDL_CONTROLLER_AXIS_INVALID, 1},
        {"Slot1", {SDL_SCANCODE_1, SDL_SCANCODE_KP_1}, 0,
         {SDL_CONTROLLER_BUTTON_INVALID, SDL_CONTROLLER_BUTTON_INVALID}, SDL_CONTROLLER_AXIS_INVALID},
        {"Slot2", {SDL_SCANCODE_2, SDL_SCANCODE_KP_2}, 0,
         {SDL_CONTROLLER_BUTTON_INVALID, SDL_CONTROLLER_BUTTON_INVALID}, SDL_CONTROLLER_AXIS_INVALID},
        {"Slot3", {SDL_SCANCODE_3, SDL_SCANCODE_KP_3}, 0,
         {SDL_CONTROLLER_BUTTON_INVALID, SDL_CONTROLLER_BUTTON_INVALID}, SDL_CONTROLLER_AXIS_INVALID},
        {"Interact", {SDL_SCANCODE_E, SDL_SCANCODE_UNKNOWN}, 0,
         {SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_INVALID}, SDL_CONTROLLER_AXIS_INVALID},
        {"Pause", {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_AC_BACK}, 0,
         {SDL_CONTROLLER_BUTTON_START, SDL_CONTROLLER_BUTTON_INVALID}, SDL_CONTROLLER_AXIS_INVALID},
        {"Map", {SDL_SCANCODE_TAB, SDL_SCANCODE_UNKNOWN}, 0,
         {SDL_CONTROLLER_BUTTON_BACK, SDL_CONTROLLER_BUTTON_INVALID}, SDL_CONTROLLER_AXIS_INVALID},
    }};
};

}  // namespace ff
