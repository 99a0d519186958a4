#pragma once
/// The settings control for the on-screen joystick: two toggles, `固定` (fixed) and `活动`
/// (floating, follows the finger). When shown it switches on the one the setting
/// (`PlayerDataUtility::是否固定摇杆`) names; a change of `固定` stores the choice and makes the
/// interface manager show that joystick at once (`MyGUIManager::摇杆设定`). The toggles belong
/// to the interface, held by weak reference.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace ff {

class Toggle;

class MenuSettingJoystick : public Component {
public:
    Ref<Toggle> 固定;
    Ref<Toggle> 活动;

    /// What the fixed toggle's change does: store and apply.
    void OnToggleValueFixed(bool fixed);

    void Awake() override;
    void OnEnable() override;
};

}  // namespace ff
