#pragma once
/// The player's input as one model, whatever the device: a movement vector, an aim vector, named
/// buttons with down / held / up states, and the pointers (mouse and touch fingers) on the screen.
///
/// The app loop feeds SDL events through `HandleEvent` between frames; `BeginFrame` (run by the
/// engine at the start of each frame) rolls what arrived into this frame's states, so every reader
/// in a frame sees the same values. On-screen controls and tests feed the same model without SDL
/// events: `SetVirtualButton`, `SetVirtualMovement`, `PointerDown` / `PointerMove` / `PointerUp`.
///
/// Vectors are in world orientation (+y up), at most length 1. Pointer positions are logical
/// screen coordinates (y down), mapped through the display's `ScreenMapping`.
/// Outside headless runs Input starts SDL's game-controller subsystem; pads are opened on SDL's
/// device-added events (those present at start come that way too). Input owns the controllers it
/// opened and closes them when they go or when it is destroyed.
#include <array>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <SDL2/SDL.h>

#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/input/InputMap.h"
#include "platform/input/Pointer.h"
#include "platform/input/ScreenMapping.h"

namespace ff {

class Input final : public EngineService {
public:
    using ButtonId = int;  // index in the button list; -1 for none
    static constexpr int kMaxPointers = 11;  // the mouse and ten fingers
    static constexpr int kMaxPads = 4;

    explicit Input(Engine& engine);
    ~Input() override;
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    void HandleEvent(const SDL_Event& event);
    void BeginFrame() override;

    // Named buttons.
    ButtonId FindButton(std::string_view name) const;
    /// Adds a button (or replaces the bindings of one with the same name); returns its id.
    ButtonId AddButton(std::string_view name, const ButtonBinding& binding = {});
    int ButtonCount() const { return int(buttons_.size()); }
    const std::string& ButtonName(ButtonId id) const { return buttons_[size_t(id)].name; }
    bool GetButtonDown(ButtonId id) const { return Valid(id) && buttons_[size_t(id)].down; }
    bool GetButton(ButtonId id) const { return Valid(id) && buttons_[size_t(id)].held; }
    bool GetButtonUp(ButtonId id) const { return Valid(id) && buttons_[size_t(id)].up; }
    bool GetButtonDown(std::string_view name) const { return GetButtonDown(FindButton(name)); }
    bool GetButton(std::string_view name) const { return GetButton(FindButton(name)); }
    bool GetButtonUp(std::string_view name) const { return GetButtonUp(FindButton(name)); }
    /// Holds or lets go of a button from an on-screen control or a test, like a key would.
    void SetVirtualButton(ButtonId id, bool held);
    void SetVirtualButton(std::string_view name, bool held) { SetVirtualButton(FindButton(name), held); }

    /// The binding of a button (null for an unknown id).
    const ButtonBinding* Binding(ButtonId id) const { return Valid(id) ? &buttons_[size_t(id)].binding : nullptr; }

    /// The keyboard keys of each movement direction (two each: WASD and the arrows by default).
    enum class Direction { Up = 0, Down = 1, Left = 2, Right = 3 };
    void SetMovementKeys(Direction d, std::array<SDL_Scancode, 2> keys) { moveKeys_[size_t(d)] = keys; }
    const std::array<SDL_Scancode, 2>& MovementKeys(Direction d) const { return moveKeys_[size_t(d)]; }

    /// The first key, pad button or pad trigger pressed since the last frame began (none:
    /// UNKNOWN / INVALID): what a "press a key" prompt waits for.
    SDL_Scancode keyPressed() const { return keyPressed_; }
    /// Every key pressed since the last frame began, in order (the first `kMaxKeyPresses`): a
    /// slow frame can gather several presses, and a menu must see each.
    static constexpr int kMaxKeyPresses = 8;
    std::span<const SDL_Scancode> keysPressed() const { return {keysPressed_.data(), size_t(keysPressedCount_)}; }
    /// Likewise every pad button pressed since the last frame began.
    std::span<const SDL_GameControllerButton> padButtonsPressed() const {
        return {padButtonsPressed_.data(), size_t(padButtonsPressedCount_)};
    }
    SDL_GameControllerButton padButtonPressed() const { return padButtonPressed_; }
    SDL_GameControllerAxis padTriggerPressed() const { return padTriggerPressed_; }

    // Vectors.
    /// The strongest of keyboard, left stick / d-pad and the virtual (on-screen) stick.
    Vec2 movement() const { return movement_; }
    /// Each source of the movement vector, for readers that care.
    Vec2 keyboardMovement() const { return keyboardMove_; }
    Vec2 padMovement() const { return padMove_; }
    Vec2 virtualMovement() const { return virtualMove_; }
    /// The on-screen joystick (or a test) sets this; it holds until set again.
    void SetVirtualMovement(Vec2 v);
    /// The right stick when deflected, else zero.
    Vec2 aimStick() const { return aimStick_; }
    /// The aim seen from a point of the logical screen: the right stick if it is the last aim device
    /// used, else the unit direction towards the mouse (+y up); zero when there is no aim.
    Vec2 AimFrom(Vec2 screenOrigin) const;
    /// Last mouse position in logical coordinates (also while no button is down).
    Vec2 mousePosition() const { return mousePosition_; }

    // Pointers.
    /// Pointers alive this frame: pressed, held or released in it.
    std::span<const PointerState> pointers() const { return {frame_.data(), size_t(frameCount_)}; }
    const PointerState* FindPointer(int64_t id) const;
    /// Logical-coordinate pointer events, as touches and the mouse's left button produce them.
    void PointerDown(int64_t id, Vec2 logical);
    void PointerMove(int64_t id, Vec2 logical);
    void PointerUp(int64_t id, Vec2 logical);

    /// The interface tells whether a logical point lies on a widget that takes touches; a mouse
    /// press there works the widget and not the game's mouse bindings. Null removes it.
    void SetInterfaceHitTest(std::function<bool(Vec2)> hit) { interfaceHit_ = std::move(hit); }

    /// Runs inside `BeginFrame` after the pointers are rolled and before buttons and vectors are:
    /// the interface dispatches touches there, so what its on-screen buttons and stick hold counts
    /// in the same frame as the touch. Listeners it calls see the buttons of the frame before.
    void SetFrameHook(std::function<void()> hook) { frameHook_ = std::move(hook); }

    const ScreenMapping& mapping() const { return mapping_; }
    void SetMapping(const ScreenMapping& m) { mapping_ = m; }

    int PadCount() const { return padCount_; }

    /// A finger has touched the screen since the start (or touch controls were asked for): the
    /// on-screen controls are for such players; mouse and keyboard players never see them.
    bool touchSeen() const { return touchSeen_; }
    void SetTouchSeen(bool seen) { touchSeen_ = seen; }

private:
    struct Button {
        std::string name;
        ButtonBinding binding;  // binding.name is unused: the name lives above
        bool virtualHeld = false;
        bool pressedSinceRoll = false;  // some bound source went down since the last frame began
        bool wasHeld = false;
        bool down = false, held = false, up = false;
    };
    struct Pad {
        SDL_JoystickID id = -1;
        SDL_GameController* handle = nullptr;  // null for pads seen only through events
        std::array<bool, SDL_CONTROLLER_BUTTON_MAX> buttons{};
        std::array<float, SDL_CONTROLLER_AXIS_MAX> axes{};
    };
    struct Slot {
        PointerState state;
        bool inUse = false;
        bool rawHeld = false;
        bool pendingBegan = false, pendingEnded = false;
        Vec2 lastFramePosition;
    };

    bool Valid(ButtonId id) const { return id >= 0 && id < int(buttons_.size()); }
    bool SourceHeld(const Button& b) const;
    void NoteKeyPress(SDL_Scancode key);
    void NoteMousePress(uint8_t button);
    void NoteWheel(int direction);
    void NotePadPress(SDL_GameControllerButton button);
    void NoteTriggerPress(SDL_GameControllerAxis axis);
    Pad* FindPad(SDL_JoystickID id, bool create);
    void OpenPad(int deviceIndex);
    void RemovePad(SDL_JoystickID id);
    void ReleaseAllDevices();
    Slot* FindSlot(int64_t id);

    [[maybe_unused]] Engine& engine_;
    bool padSubsystem_ = false;
    std::vector<Button> buttons_;
    std::array<bool, SDL_NUM_SCANCODES> keys_{};
    std::array<std::array<SDL_Scancode, 2>, 4> moveKeys_{InputMap::kUp, InputMap::kDown, InputMap::kLeft, InputMap::kRight};
    SDL_Scancode keyPressed_ = SDL_SCANCODE_UNKNOWN, keyPressedSinceRoll_ = SDL_SCANCODE_UNKNOWN;
    std::array<SDL_Scancode, kMaxKeyPresses> keysPressed_{}, keysPressedSinceRoll_{};
    int keysPressedCount_ = 0, keysPressedSinceRollCount_ = 0;
    std::array<SDL_GameControllerButton, kMaxKeyPresses> padButtonsPressed_{}, padButtonsPressedSinceRoll_{};
    int padButtonsPressedCount_ = 0, padButtonsPressedSinceRollCount_ = 0;
    SDL_GameControllerButton padButtonPressed_ = SDL_CONTROLLER_BUTTON_INVALID,
                             padButtonSinceRoll_ = SDL_CONTROLLER_BUTTON_INVALID;
    SDL_GameControllerAxis padTriggerPressed_ = SDL_CONTROLLER_AXIS_INVALID,
                           padTriggerSinceRoll_ = SDL_CONTROLLER_AXIS_INVALID;
    uint32_t mouseButtons_ = 0;  // bit (SDL button - 1)
    uint32_t mouseClaimed_ = 0;  // buttons pressed on the interface, ignored by bindings
    std::array<Pad, kMaxPads> pads_{};
    int padCount_ = 0;
    std::array<Slot, kMaxPointers> slots_{};
    std::array<PointerState, kMaxPointers> frame_{};
    int frameCount_ = 0;

    Vec2 keyboardMove_, padMove_, virtualMove_, movement_, aimStick_, mousePosition_;
    bool aimByMouse_ = true;
    bool touchSeen_ = false;
    ScreenMapping mapping_;
    std::function<bool(Vec2)> interfaceHit_;
    std::function<void()> frameHook_;
};

}  // namespace ff
