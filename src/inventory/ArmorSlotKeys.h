#pragma once
/// Keyboard and pad reach the armour button the way a finger does: "Skill" (K, the pad's X)
/// holds it (the armour's skill, or the pick while the player stands on armour), and Interact
/// (E, the pad's A) taps it while it offers a pick. A component of the interface next to the
/// button; it owns nothing.
#include "platform/input/ButtonIds.h"
#include "platform/core/Component.h"

namespace ff {

class ArmorSlotKeys : public Component {
public:
    void Update() override;

private:
    enum Button { kSkill, kInteract, kButtons };
    ButtonIds<kButtons> buttons_{{"Skill", "Interact"}};
    bool tapped_ = false;
};

}  // namespace ff
