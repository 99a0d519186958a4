#pragma once
/// Keyboard, mouse and pad reach the weapon slots the way a finger does: Fire holds the active
/// slot's button, "Slot1".."Slot3" hold that slot's button (a switch, or the pick into it while
/// the player stands on a weapon), "SwitchWeapon" / "PreviousWeapon" tap the next / previous slot
/// that holds a weapon, and Interact picks a weapon from the ground into an empty slot, else into
/// the active one. A component of the interface next to the slots; it owns nothing.
#include "platform/input/ButtonIds.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace ff {

class MyWeaponButton;

class WeaponSlotKeys : public Component {
public:
    void Update() override;

private:
    /// Holds `slot` for this frame as a pressed finger would: first press on the way down,
    /// release on the way up.
    void Press(MyWeaponButton* slot, bool down, bool held, bool up);
    MyWeaponButton* Neighbour(int step) const;

    enum Button { kFire, kSlot1, kSlot2, kSlot3, kSwitch, kPrevious, kInteract, kButtons };
    ButtonIds<kButtons> buttons_{{"Fire", "Slot1", "Slot2", "Slot3", "SwitchWeapon", "PreviousWeapon", "Interact"}};
    Ref<MyWeaponButton> fireSlot_;
    Ref<MyWeaponButton> tapped_;
};

}  // namespace ff
