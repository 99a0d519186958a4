/*
 * Collects SDL events as raw device state and turns it into one steady snapshot per frame.
 * HandleEvent updates keys, mouse, pads and pointer slots and notes presses; BeginFrame then rolls
 * these into the buttons, pointers, movement and aim that game code reads. Presses are noted apart
 * from the held state, so one that begins and ends between two frames is still reported. Buttons
 * merge keyboard, mouse, wheel, pads and virtual controls, while movement takes the strongest of
 * its sources.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Log.h"

namespace ff {

namespace {

// The range of int16_t is uneven: -32768 / 32767 falls just below -1, so the result is clamped.
float AxisValue(int16_t raw) { return std::clamp(float(raw) / 32767.f, -1.f, 1.f); }

/// Radial dead zone: inside it reads zero, outside the stick is rescaled so that it starts at 0.
Vec2 ApplyDeadZone(Vec2 v) {
    float len = v.Length();
    if (len < InputMap::kStickDeadZone) return {};
    // Scales the length and keeps the direction. With a dead zone of 0.2, a length of 0.6 becomes
    // (0.6 - 0.2) / 0.8 = 0.5; the cap holds diagonals that exceed 1.
    float scaled = std::min(1.f, (len - InputMap::kStickDeadZone) / (1.f - InputMap::kStickDeadZone));
    return v * (scaled / len);
}

// A tie keeps the first argument, so the order of arguments sets the priority between equal
// sources.
Vec2 Stronger(Vec2 a, Vec2 b) { return b.SqrLength() > a.SqrLength() ? b : a; }

uint32_t MouseBit(uint8_t button) { return button >= 1 && button <= 32 ? 1u << (button - 1) : 0u; }

template <size_t N>
bool Holds(const std::array<SDL_Scancode, N>& keys, const std::array<bool, SDL_NUM_SCANCODES>& state) {
    // Unknown scancodes are skipped because a key SDL cannot identify is stored under that index
    // too, and would otherwise hold every button with an unset key.
    for (SDL_Scancode k : keys)
        if (k != SDL_SCANCODE_UNKNOWN && state[size_t(k)]) return true;
    return false;
}

}  // namespace

Input::Input(Engine& engine) : engine_(engine) {
    buttons_.reserve(InputMap::kButtons.size() + 4);
    for (const ButtonBinding& b : InputMap::kButtons) AddButton(b.name, b);
    // Pads plugged in now and later arrive as device-added events once the subsystem runs.
    // Headless runs (tests, bots) have no players holding pads.
    if (!engine.config().headless) {
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0)
            padSubsystem_ = true;
        else
            Log::Warning(std::string("Input: no gamepad support (") + SDL_GetError() + ")");
    }
}

Input::~Input() {
    // Pads are closed before the subsystem is shut down. SDL counts subsystem starts, so it is
    // quit only when the constructor's own start succeeded.
    for (int i = 0; i < padCount_; ++i)
        if (pads_[size_t(i)].handle) SDL_GameControllerClose(pads_[size_t(i)].handle);
    if (padSubsystem_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// An id is the button's index in the vector, which is why a button keeps its place once added. The
// search compares names one by one; -1 means not found.
Input::ButtonId Input::FindButton(std::string_view name) const {
    for (size_t i = 0; i < buttons_.size(); ++i)
        if (buttons_[i].name == name) return ButtonId(i);
    return -1;
}

Input::ButtonId Input::AddButton(std::string_view name, const ButtonBinding& binding) {
    // Adding a name that exists replaces its binding and keeps its id, so ids handed out earlier
    // stay good.
    ButtonId id = FindButton(name);
    if (id < 0) {
        buttons_.push_back({});
        id = ButtonId(buttons_.size() - 1);
        buttons_.back().name = std::string(name);
    }
    buttons_[size_t(id)].binding = binding;
    buttons_[size_t(id)].binding.name = {};
    return id;
}

void Input::SetVirtualButton(ButtonId id, bool held) {
    if (!Valid(id)) return;
    Button& b = buttons_[size_t(id)];
    // Only the change from released to held counts as a press; repeating held = true every frame
    // does not. Noting it here lets a press and release between two rolls still show as a tap.
    if (held && !b.virtualHeld) b.pressedSinceRoll = true;
    b.virtualHeld = held;
}

void Input::SetVirtualMovement(Vec2 v) {
    // Longer vectors are cut to length 1, shorter ones keep their strength: (3, 4) becomes (0.6,
    // 0.8), while (0.3, 0.4) stays. BeginFrame does not clear the value, so the control has to set
    // zero on release.
    float len = v.Length();
    virtualMove_ = len > 1.f ? v / len : v;
}

Vec2 Input::AimFrom(Vec2 screenOrigin) const {
    if (!aimByMouse_) return aimStick_;
    Vec2 d = mousePosition_ - screenOrigin;
    // Screen y grows downwards and the aim's upwards, hence the sign. With the origin at (100,
    // 100) and the mouse at (130, 60), the aim is (0.6, 0.8).
    return Vec2{d.x, -d.y}.Normalized();
}

// Searches this frame's snapshot, not the live slots. The result points into that snapshot, which
// the next BeginFrame overwrites, so it should not be kept across frames.
const PointerState* Input::FindPointer(int64_t id) const {
    for (int i = 0; i < frameCount_; ++i)
        if (frame_[size_t(i)].id == id) return &frame_[size_t(i)];
    return nullptr;
}

// ---- frame roll ---------------------------------------------------------------------------

bool Input::SourceHeld(const Button& b) const {
    // Tells only what is held right now. The wheel has no held state, so a wheel binding reaches a
    // button solely through pressedSinceRoll.
    if (b.virtualHeld || Holds(b.binding.keys, keys_)) return true;
    // A mouse button pressed on the interface is claimed and does not count as held for the game
    // until it is released and pressed again elsewhere.
    if (uint32_t bit = MouseBit(b.binding.mouseButton); bit && (mouseButtons_ & ~mouseClaimed_ & bit)) return true;
    for (int i = 0; i < padCount_; ++i) {
        const Pad& pad = pads_[size_t(i)];
        for (SDL_GameControllerButton pb : b.binding.padButtons)
            if (pb != SDL_CONTROLLER_BUTTON_INVALID && pad.buttons[size_t(pb)]) return true;
        if (b.binding.padTrigger != SDL_CONTROLLER_AXIS_INVALID &&
            pad.axes[size_t(b.binding.padTrigger)] >= InputMap::kTriggerThreshold)
            return true;
    }
    return false;
}

void Input::BeginFrame() {
    // Pointers: a slot released last frame goes; the others take what arrived since.
    frameCount_ = 0;
    for (Slot& s : slots_) {
        if (!s.inUse) continue;
        // The ended flag is still the one shown last frame, so a release is visible for exactly
        // one frame before its slot is freed.
        if (s.state.ended && !s.pendingBegan) {
            s.inUse = false;
            s.state = {};
            continue;
        }
        s.state.began = s.pendingBegan;
        s.state.ended = s.pendingEnded;
        // A pointer pressed and released between two frames reports began, ended and held
        // together, so code that looks only at held still sees it.
        s.state.held = s.rawHeld || s.state.began || s.state.ended;
        // A new pointer reports no movement in its first frame, even if it moved after the press;
        // later deltas count from the position stored below.
        s.state.delta = s.state.began ? Vec2{} : s.state.position - s.lastFramePosition;
        s.lastFramePosition = s.state.position;
        s.pendingBegan = s.pendingEnded = false;
        frame_[size_t(frameCount_++)] = s.state;
    }

    // The interface works its widgets with this frame's pointers; what its on-screen controls
    // hold and steer is rolled below with everything else.
    if (frameHook_) frameHook_();

    for (Button& b : buttons_) {
        bool held = SourceHeld(b);
        // A tap sets down, up and held for this one frame. wasHeld takes the real state, false, so
        // the next frame reports neither a hold nor a second release.
        bool tapped = b.pressedSinceRoll && !held && !b.wasHeld;  // pressed and let go between frames
        b.down = (held && !b.wasHeld) || tapped;
        b.up = (!held && b.wasHeld) || tapped;
        b.held = held || tapped;
        b.wasHeld = held;
        b.pressedSinceRoll = false;
    }

    // Hands the presses gathered since the last roll to the readers and starts collecting anew.
    // For the lists only the counts are reset, so entries past a count are leftovers and must not
    // be read.
    keyPressed_ = keyPressedSinceRoll_;
    keysPressed_ = keysPressedSinceRoll_;
    keysPressedCount_ = keysPressedSinceRollCount_;
    keysPressedSinceRollCount_ = 0;
    padButtonPressed_ = padButtonSinceRoll_;
    padButtonsPressed_ = padButtonsPressedSinceRoll_;
    padButtonsPressedCount_ = padButtonsPressedSinceRollCount_;
    padButtonsPressedSinceRollCount_ = 0;
    padTriggerPressed_ = padTriggerSinceRoll_;
    keyPressedSinceRoll_ = SDL_SCANCODE_UNKNOWN;
    padButtonSinceRoll_ = SDL_CONTROLLER_BUTTON_INVALID;
    padTriggerSinceRoll_ = SDL_CONTROLLER_AXIS_INVALID;

    const auto& up = moveKeys_[size_t(Direction::Up)];
    const auto& down = moveKeys_[size_t(Direction::Down)];
    const auto& left = moveKeys_[size_t(Direction::Left)];
    const auto& right = moveKeys_[size_t(Direction::Right)];
    // Opposite keys cancel out. Normalizing keeps diagonals from being faster: right and up give
    // about (0.71, 0.71), not (1, 1).
    keyboardMove_ = {float(Holds(right, keys_)) - float(Holds(left, keys_)),
                     float(Holds(up, keys_)) - float(Holds(down, keys_))};
    keyboardMove_ = keyboardMove_.Normalized();

    padMove_ = {};
    aimStick_ = {};
    for (int i = 0; i < padCount_; ++i) {
        const Pad& p = pads_[size_t(i)];
        // SDL's stick y grows downwards; the model's grows upwards.
        Vec2 stick = ApplyDeadZone({p.axes[SDL_CONTROLLER_AXIS_LEFTX], -p.axes[SDL_CONTROLLER_AXIS_LEFTY]});
        Vec2 dpad{float(p.buttons[SDL_CONTROLLER_BUTTON_DPAD_RIGHT]) - float(p.buttons[SDL_CONTROLLER_BUTTON_DPAD_LEFT]),
                  float(p.buttons[SDL_CONTROLLER_BUTTON_DPAD_UP]) - float(p.buttons[SDL_CONTROLLER_BUTTON_DPAD_DOWN])};
        // For each pad the stronger of stick and d-pad counts, then the strongest pad; inputs are
        // never added together, so two pads cannot exceed full speed.
        padMove_ = Stronger(padMove_, Stronger(stick, dpad.Normalized()));
        aimStick_ = Stronger(aimStick_,
                             ApplyDeadZone({p.axes[SDL_CONTROLLER_AXIS_RIGHTX], -p.axes[SDL_CONTROLLER_AXIS_RIGHTY]}));
    }
    // The stick takes over aiming as soon as it leaves its dead zone, and keeps it after being let
    // go, until the mouse moves again.
    if (aimStick_.SqrLength() > 0) aimByMouse_ = false;
    // On equal strength the keyboard wins over the pads, and both win over the virtual stick.
    movement_ = Stronger(Stronger(keyboardMove_, padMove_), virtualMove_);
}

// ---- events -------------------------------------------------------------------------------

void Input::NoteKeyPress(SDL_Scancode key) {
    // The single field keeps the first key since the last roll, while the list keeps them in order
    // up to its limit. Keys beyond the limit are left out of the list but still press their
    // buttons.
    if (keyPressedSinceRoll_ == SDL_SCANCODE_UNKNOWN) keyPressedSinceRoll_ = key;
    if (keysPressedSinceRollCount_ < kMaxKeyPresses) keysPressedSinceRoll_[size_t(keysPressedSinceRollCount_++)] = key;
    for (Button& b : buttons_)
        for (SDL_Scancode k : b.binding.keys)
            if (k == key) b.pressedSinceRoll = true;
}

void Input::NoteMousePress(uint8_t button) {
    for (Button& b : buttons_)
        if (b.binding.mouseButton == button) b.pressedSinceRoll = true;
}

void Input::NoteWheel(int direction) {
    // A binding of 0 means no wheel; otherwise it must equal the direction, 1 or -1.
    for (Button& b : buttons_)
        if (b.binding.wheel != 0 && b.binding.wheel == direction) b.pressedSinceRoll = true;
}

void Input::NotePadPress(SDL_GameControllerButton button) {
    if (padButtonSinceRoll_ == SDL_CONTROLLER_BUTTON_INVALID) padButtonSinceRoll_ = button;
    if (padButtonsPressedSinceRollCount_ < kMaxKeyPresses)
        padButtonsPressedSinceRoll_[size_t(padButtonsPressedSinceRollCount_++)] = button;
    for (Button& b : buttons_)
        for (SDL_GameControllerButton pb : b.binding.padButtons)
            if (pb == button) b.pressedSinceRoll = true;
}

void Input::NoteTriggerPress(SDL_GameControllerAxis axis) {
    if (padTriggerSinceRoll_ == SDL_CONTROLLER_AXIS_INVALID) padTriggerSinceRoll_ = axis;
    for (Button& b : buttons_)
        if (b.binding.padTrigger == axis) b.pressedSinceRoll = true;
}

// Live pads fill the first padCount_ entries without gaps. The pointer returned is for immediate
// use, since RemovePad moves entries. Null means unknown, or no room when create is set.
Input::Pad* Input::FindPad(SDL_JoystickID id, bool create) {
    for (int i = 0; i < padCount_; ++i)
        if (pads_[size_t(i)].id == id) return &pads_[size_t(i)];
    if (!create || padCount_ == kMaxPads) return nullptr;
    Pad& p = pads_[size_t(padCount_++)];
    p = {};
    p.id = id;
    return &p;
}

void Input::OpenPad(int deviceIndex) {
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER) || !SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* handle = SDL_GameControllerOpen(deviceIndex);
    if (!handle) {
        Log::Warning(std::string("Input: cannot open gamepad ") + std::to_string(deviceIndex) + ": " + SDL_GetError());
        return;
    }
    // The device index only serves to open the pad; later events name it by instance id, so that
    // is what is stored.
    SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(handle));
    Pad* pad = FindPad(id, true);
    if (!pad) {
        Log::Warning("Input: more than " + std::to_string(kMaxPads) + " gamepads; ignoring the new one");
        SDL_GameControllerClose(handle);
        return;
    }
    // An entry without a handle was created by a button or axis event that came before the pad was
    // opened; it is kept and given its handle below.
    if (pad->handle) {
        SDL_GameControllerClose(handle);  // already ours; SDL counts opens
        return;
    }
    pad->handle = handle;
    const char* name = SDL_GameControllerName(handle);
    Log::Print(std::string("Input: gamepad connected: ") + (name ? name : "(unnamed)"));
}

void Input::RemovePad(SDL_JoystickID id) {
    for (int i = 0; i < padCount_; ++i) {
        if (pads_[size_t(i)].id != id) continue;
        if (pads_[size_t(i)].handle) SDL_GameControllerClose(pads_[size_t(i)].handle);
        // The last pad moves into the gap so that the live ones stay packed. What the removed pad
        // held is gone with it, so the next roll reports those buttons as released unless another
        // source holds them.
        pads_[size_t(i)] = pads_[size_t(padCount_ - 1)];
        pads_[size_t(--padCount_)] = {};
        Log::Print("Input: gamepad disconnected");
        return;
    }
}

// Clears device state only; buttons and movement set by virtual controls stay. Pointers are ended
// through PointerUp at their last position, so the next frame shows a normal release.
void Input::ReleaseAllDevices() {
    keys_.fill(false);
    mouseButtons_ = mouseClaimed_ = 0;
    for (int i = 0; i < padCount_; ++i) {
        pads_[size_t(i)].buttons.fill(false);
        pads_[size_t(i)].axes.fill(0.f);
    }
    for (Slot& s : slots_)
        if (s.inUse && s.rawHeld) PointerUp(s.state.id, s.state.position);
}

Input::Slot* Input::FindSlot(int64_t id) {
    // Only a pointer still pressed matches. A released one keeps its slot until BeginFrame has
    // shown the release, and a new press with the same id then takes another slot.
    for (Slot& s : slots_)
        if (s.inUse && s.rawHeld && s.state.id == id) return &s;
    return nullptr;
}

void Input::PointerDown(int64_t id, Vec2 logical) {
    if (Slot* held = FindSlot(id)) PointerUp(id, held->state.position);  // a lost release
    for (Slot& s : slots_) {
        if (s.inUse) continue;
        s = {};
        s.inUse = true;
        s.rawHeld = true;
        s.pendingBegan = true;
        s.state.id = id;
        s.state.position = s.state.pressPosition = s.lastFramePosition = logical;
        // Decided once, at the press: a drag that starts on the interface stays marked as such
        // wherever the pointer goes.
        s.state.overInterface = interfaceHit_ && interfaceHit_(logical);
        return;
    }
    // More fingers than slots: the extra one is not seen.
}

void Input::PointerMove(int64_t id, Vec2 logical) {
    if (Slot* s = FindSlot(id)) s->state.position = logical;
}

void Input::PointerUp(int64_t id, Vec2 logical) {
    if (Slot* s = FindSlot(id)) {
        s->state.position = logical;
        s->rawHeld = false;
        // The slot stays in use, because BeginFrame still has to report the end and free it a
        // frame later.
        s->pendingEnded = true;
    }
}

void Input::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
            // Key repeat from the system is no new press; without this a held key would be noted
            // over and over.
            if (e.key.repeat) break;
            keys_[size_t(e.key.keysym.scancode)] = true;
            NoteKeyPress(e.key.keysym.scancode);
            break;
        case SDL_KEYUP:
            keys_[size_t(e.key.keysym.scancode)] = false;
            break;
        case SDL_MOUSEBUTTONDOWN: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;  // touches come as finger events
            Vec2 p = mapping_.ToLogical({float(e.button.x), float(e.button.y)});
            mousePosition_ = p;
            uint32_t bit = MouseBit(e.button.button);
            mouseButtons_ |= bit;
            // A click on the interface must not also trigger a game button, so it is claimed
            // instead of noted. It still becomes a pointer below, which the interface needs.
            if (interfaceHit_ && interfaceHit_(p))
                mouseClaimed_ |= bit;
            else
                NoteMousePress(e.button.button);
            if (e.button.button == SDL_BUTTON_LEFT) PointerDown(PointerState::kMouse, p);
            break;
        }
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            Vec2 p = mapping_.ToLogical({float(e.button.x), float(e.button.y)});
            mousePosition_ = p;
            uint32_t bit = MouseBit(e.button.button);
            mouseButtons_ &= ~bit;
            // The claim ends with the release, so the next press is judged afresh by where it
            // lands.
            mouseClaimed_ &= ~bit;
            if (e.button.button == SDL_BUTTON_LEFT) PointerUp(PointerState::kMouse, p);
            break;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            mousePosition_ = mapping_.ToLogical({float(e.motion.x), float(e.motion.y)});
            aimByMouse_ = true;
            PointerMove(PointerState::kMouse, mousePosition_);
            break;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            // With flipped scrolling SDL reports the opposite sign, so it is turned back. Only the
            // direction is passed on: an event of 3 notches is one press.
            int y = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
            if (y != 0) NoteWheel(y > 0 ? 1 : -1);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.type == SDL_FINGERDOWN) touchSeen_ = true;
            // Finger coordinates are 0..1 across the window.
            Vec2 p = mapping_.ToLogical({e.tfinger.x * mapping_.windowSize.x, e.tfinger.y * mapping_.windowSize.y});
            if (e.type == SDL_FINGERDOWN) PointerDown(int64_t(e.tfinger.fingerId), p);
            else if (e.type == SDL_FINGERUP) PointerUp(int64_t(e.tfinger.fingerId), p);
            else PointerMove(int64_t(e.tfinger.fingerId), p);
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // For an added device SDL gives the device index; the removal event below gives the
            // instance id, as do button and axis events.
            OpenPad(e.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            RemovePad(e.cdevice.which);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            // The number indexes a fixed array, so buttons outside SDL's known range are ignored;
            // the axis case does the same.
            if (e.cbutton.button >= SDL_CONTROLLER_BUTTON_MAX) break;
            Pad* pad = FindPad(e.cbutton.which, true);
            if (!pad) break;
            bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
            pad->buttons[e.cbutton.button] = down;
            if (down) NotePadPress(SDL_GameControllerButton(e.cbutton.button));
            break;
        }
        case SDL_CONTROLLERAXISMOTION: {
            if (e.caxis.axis >= SDL_CONTROLLER_AXIS_MAX) break;
            Pad* pad = FindPad(e.caxis.which, true);
            if (!pad) break;
            float before = pad->axes[e.caxis.axis];
            float now = AxisValue(e.caxis.value);
            pad->axes[e.caxis.axis] = now;
            // Only the upward crossing counts as a press. With a threshold of 0.5, going from 0.3
            // to 0.7 is noted and from 0.7 to 0.9 is not.
            if (before < InputMap::kTriggerThreshold && now >= InputMap::kTriggerThreshold)
                NoteTriggerPress(SDL_GameControllerAxis(e.caxis.axis));
            break;
        }
        case SDL_WINDOWEVENT:
            // Releases that happen while another window has focus never reach us.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseAllDevices();
            break;
        default:
            break;
    }
}

}  // namespace ff
