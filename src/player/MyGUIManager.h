#pragma once
/// The game's interface manager: the framework's, with the three cooldown dials (dash, fire
/// cannon, fire wall) and the two on-screen joysticks, of which `摇杆设定` shows the one the
/// player chose in the settings (`PlayerDataUtility::是否固定摇杆`) and hides the other, at start
/// and whenever the setting changes. Found through `MyInstance()`. The dials and joysticks are
/// entities of the interface, held by weak reference.
///
/// The on-screen controls (the framework's `mobileControls`: joysticks and touch buttons) are for
/// touch players: hidden until a finger touches the screen, unless the setting asks for them or
/// the game was started with touch controls on (`touchControlsForced`, the `--touch` option).
#include "platform/character/GUIManager.h"
#include "platform/core/Object.h"

namespace ff {
class Input;
}

namespace ff {

class Entity;
class Image;

class MyGUIManager : public GUIManager {
public:
    Ref<Image> barB;  // dash
    Ref<Image> barX;  // fire cannon
    Ref<Image> barY;  // fire wall
    Ref<Entity> joystickFixed;
    Ref<Entity> joystickFloating;

    /// Shows the on-screen controls from the start, whatever the setting (class-wide: the app's
    /// `--touch` option sets it before the scene loads).
    static inline bool touchControlsForced = false;

    /// The scene's manager, found at first use and cached; null when there is none.
    static MyGUIManager* MyInstance();

    /// Shows the fixed or the floating joystick, as the setting says.
    void 摇杆设定();

    void Start() override;
    void Update() override;

    bool touchControlsShown() const { return touchShown_; }

private:
    bool WantsTouchControls() const;

    static inline Ref<MyGUIManager> myInstance_;
    bool touchShown_ = false;
    // The engine's input once it exists (an engine-wide service lives as long as the engine).
    mutable const Input* input_ = nullptr;
};

}  // namespace ff
