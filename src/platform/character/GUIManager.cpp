/*
 * Shows or hides the interface's entities through weak references; with a reference unset or its
 * entity gone, the call does nothing.
 */
#include "platform/character/GUIManager.h"

#include "platform/core/Entity.h"

namespace ff {

void GUIManager::Awake() { instance_ = this; }

void GUIManager::SetHUDActive(bool on) {
    if (Entity* e = HUD.get()) e->SetActive(on);
}

void GUIManager::SetPauseScreen(bool on) {
    if (Entity* e = pauseScreen.get()) e->SetActive(on);
}

void GUIManager::SetMobileControlsActive(bool on) {
    if (Entity* e = mobileControls.get()) e->SetActive(on);
}

}  // namespace ff
