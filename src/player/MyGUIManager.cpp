/*
 * Caches the typed interface manager and decides when the touch controls and which joystick are
 * shown. Start applies both choices once; Update then only watches for the first reason to show
 * the controls and does not hide them again.
 */
#include "player/MyGUIManager.h"

#include "foundation/PlayerDataUtility.h"
#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/input/Input.h"

namespace ff {

MyGUIManager* MyGUIManager::MyInstance() {
    // While the cached reference is empty each call looks again, so asking before the manager
    // exists does no lasting harm.
    if (!myInstance_) myInstance_ = dynamic_cast<MyGUIManager*>(GUIManager::Instance());
    return myInstance_.get();
}

void MyGUIManager::Start() {
    GUIManager::Start();
    摇杆设定();
    touchShown_ = WantsTouchControls();
    SetMobileControlsActive(touchShown_);
}

bool MyGUIManager::WantsTouchControls() const {
    if (touchControlsForced || PlayerDataUtility::TouchControls()) return true;
    if (!input_) input_ = engine().FindService<Input>();
    return input_ && input_->touchSeen();
}

void MyGUIManager::Update() {
    // Once shown they stay: a touch player who picks up a pad still has the stick.
    if (!touchShown_ && WantsTouchControls()) {
        touchShown_ = true;
        SetMobileControlsActive(true);
    }
}

void MyGUIManager::摇杆设定() {
    bool fixed = PlayerDataUtility::是否固定摇杆();
    if (Entity* e = joystickFixed.get()) e->SetActive(fixed);
    if (Entity* e = joystickFloating.get()) e->SetActive(!fixed);
}

}  // namespace ff
