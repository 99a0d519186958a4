#include "player/MenuSettingJoystick.h"

#include "foundation/PlayerDataUtility.h"
#include "platform/core/Log.h"
#include "platform/ui/Toggle.h"
#include "player/MyGUIManager.h"

namespace ff {

void MenuSettingJoystick::Awake() {
    if (Toggle* t = 固定.get()) t->onValueChanged.AddListener([this](bool on) { OnToggleValueFixed(on); }, this);
    // Without a group the floating toggle turns the fixed one off itself.
    if (Toggle* t = 活动.get())
        t->onValueChanged.AddListener(
            [this](bool on) {
                if (Toggle* f = 固定.get(); f && on == f->isOn()) f->SetIsOn(!on);
            },
            this);
}

void MenuSettingJoystick::OnEnable() {
    bool fixed = PlayerDataUtility::是否固定摇杆();
    if (Toggle* t = 固定.get()) t->SetIsOnWithoutNotify(fixed);
    if (Toggle* t = 活动.get()) t->SetIsOnWithoutNotify(!fixed);
}

void MenuSettingJoystick::OnToggleValueFixed(bool fixed) {
    if (fixed == PlayerDataUtility::是否固定摇杆()) return;
    Log::Print(fixed ? "固定" : "不固定");
    PlayerDataUtility::是否固定摇杆(fixed);
    if (Toggle* t = 活动.get(); t && t->isOn() == fixed) t->SetIsOnWithoutNotify(!fixed);
    if (MyGUIManager* gui = MyGUIManager::MyInstance()) gui->摇杆设定();
}

}  // namespace ff
