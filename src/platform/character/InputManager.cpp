/*
 * Rolls the input frame once, on the first call that needs it: the manager's own update, a
 * movement read or a button's state. The roll ages the buttons, then takes the devices' movement
 * and button changes. The joystick's direction comes in separately with its own frame stamp, and
 * the two are merged only when movement is read.
 */
#include "platform/character/InputManager.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"

namespace ff {

namespace {
// A tie goes to `a`.
Vec2 Stronger(Vec2 a, Vec2 b) { return b.SqrLength() > a.SqrLength() ? b : a; }
}  // namespace

InputManager* InputManager::Find(Scene& scene, std::string_view playerID) {
    for (InputManager* m : scene.FindObjectsOfType<InputManager>())
        if (m->playerID == playerID) return m;
    return nullptr;
}

void InputManager::Awake() { input_ = &engine().Service<Input>(); }

void InputManager::Start() { EnsureButtons(); }

void InputManager::Update() { EnsureFrame(); }

long InputManager::frame() const { return time().frameCount; }

void InputManager::EnsureButtons() {
    if (buttonsInitialised_) return;
    // Set before the buttons are made, so a lookup from inside `InitializeButtons` does not start
    // it again.
    buttonsInitialised_ = true;
    InitializeButtons();
}

void InputManager::InitializeButtons() {
    dash_ = AddOwnButton("Dash", "Dash");
    shoot_ = AddOwnButton("Shoot", ShootInputName());
    interact_ = AddOwnButton("Interact", "Interact");
    switchWeapon_ = AddOwnButton("SwitchWeapon", "SwitchWeapon");
    pause_ = AddOwnButton("Pause", "Pause");
}

IMButton* InputManager::AddOwnButton(const char* id, const char* inputName) {
    return AddButton(id, nullptr, nullptr, nullptr, inputName);
}

IMButton* InputManager::AddButton(std::string buttonID, IMButton::Action down, IMButton::Action pressed,
                                  IMButton::Action up, std::string inputName) {
    auto b = std::make_unique<IMButton>(*this, playerID, std::move(buttonID), std::move(down), std::move(pressed),
                                        std::move(up), std::move(inputName));
    // Buttons can be asked for before `Awake` has run, so the service is fetched here too.
    if (!input_) input_ = &engine().Service<Input>();
    b->inputId_ = b->inputName().empty() ? -1 : input_->FindButton(b->inputName());
    // Held by pointer, so the addresses handed out stay valid when the list grows.
    buttons_.push_back(std::move(b));
    return buttons_.back().get();
}

IMButton* InputManager::FindButton(std::string_view buttonID) {
    EnsureButtons();
    for (auto& b : buttons_)
        if (b->buttonID() == buttonID) return b.get();
    return nullptr;
}

void InputManager::EnsureFrame() {
    long now = frame();
    if (rolledFrame_ == now) return;
    // Marked first: an action that reads a button's state during the roll returns at once instead
    // of starting another.
    rolledFrame_ = now;
    EnsureButtons();
    // Runs even with detection off, so a down or an up still moves on.
    for (auto& b : buttons_) b->Advance(now);
    if (!inputDetectionActive || !input_) {
        deviceMovement_ = {};
        return;
    }
    deviceMovement_ = input_->movement();
    // By index, because a button's action may add buttons and move the list's storage.
    for (size_t i = 0; i < buttons_.size(); ++i) buttons_[i]->ReadInput(*input_);
}

Vec2 InputManager::PrimaryMovement() {
    EnsureFrame();
    if (!inputDetectionActive || zeroFrame_ == frame()) return {};
    // The joystick reports every frame; a direction from an earlier frame is stale.
    Vec2 stick = joystickFrame_ == frame() ? joystickMovement_ : Vec2{};
    Vec2 m = Stronger(deviceMovement_, stick);
    // Only long vectors are cut: (1, 1) becomes about (0.71, 0.71), while (0.3, 0) keeps its
    // partial strength.
    return m.SqrLength() > 1.f ? m.Normalized() : m;
}

void InputManager::ResetMovement() {
    joystickMovement_ = {};
    joystickFrame_ = frame();
    // This stamp outlasts a joystick report arriving later in the same frame, so movement stays
    // zero until the next.
    zeroFrame_ = frame();
}

void InputManager::SetMovement(Vec2 movement) {
    if (!IsMobile() || !inputDetectionActive) return;
    joystickMovement_ = movement;
    joystickFrame_ = frame();
}

}  // namespace ff
