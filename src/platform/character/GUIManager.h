#pragma once
/// The character framework's interface manager: one component of the game scene that holds the
/// heads-up display, the pause screen and the on-screen controls (entities of the interface,
/// held by weak reference, not owned) and shows or hides them. Stores itself in `Instance()`
/// when created. The game's interface manager derives from it.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace ff {

class Entity;

class GUIManager : public Component {
public:
    Ref<Entity> HUD;
    Ref<Entity> pauseScreen;
    Ref<Entity> mobileControls;

    /// The manager of the game scene, or null.
    static GUIManager* Instance() { return instance_.get(); }

    void SetHUDActive(bool on);
    void SetPauseScreen(bool on);
    void SetMobileControlsActive(bool on);

    void Awake() override;
    void Start() override {}

private:
    static inline Ref<GUIManager> instance_;
};

}  // namespace ff
