#pragma once
/// Makes its toggles exclusive: turning one on turns the others off. With `allowSwitchOff`
/// false (the default) clicking the toggle that is on keeps it on. The toggles join by
/// `Toggle::SetGroup`; the group only keeps handles to them.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace ff {

class Toggle;

class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;

    /// The first toggle that is on, or null.
    Toggle* ActiveToggle() const;
    bool AnyTogglesOn() const { return ActiveToggle() != nullptr; }
    void SetAllTogglesOff();

private:
    friend class Toggle;
    void Join(Toggle* t);
    void Leave(Toggle* t);
    void TurnOthersOff(Toggle* on);
    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace ff
