#include "player/MyGUIManager.h"

#include "foundation/PlayerDataUtility.h"
#include "platform/core/Entity.h"

namespace ff {

MyGUIManager* MyGUIManager::MyInstance() {
    if (!myInstance_) myInstance_ = dynamic_cast<MyGUIManager*>(GUIManager::Instance());
    return myInstance_.get();
}

void MyGUIManager::Start() {
    GUIManager::Start();
    摇杆设定();
}

void MyGUIManager::摇杆设定() {
    bool fixed = PlayerDataUtility::是否固定摇杆();
    if (Entity* e = joystickFixed.get()) e->SetActive(fixed);
    if (Entity* e = joystickFloating.get()) e->SetActive(!fixed);
}

}  // namespace ff
