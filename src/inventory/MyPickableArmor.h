#pragma once
/// Armour on the floor (time necklace, holy shield, wind boots): never picked by touch. While the
/// player stands on it a label shows its name and uses; the first of each kind ever met explains
/// itself once in a message box when picked.
///
/// The pick is offered by the armour button (`MyArmorButton`), which becomes a pick or replace
/// button for the visit; a scene without one takes it with the action button ("Interact") into
/// the inventory named "ArmorInventory". A sale item (`price` > 0) is paid with coins first; too
/// few coins do nothing. Armour lying with no uses is never offered (logged once).
#include "inventory/MyPickableItem.h"

namespace ff {

class MyPickableArmor : public MyPickableItem {
public:
    static constexpr const char* kCarryInventory = "ArmorInventory";

    int price = 0;

    bool CheckIfPickable() override;
    void Pick(Entity* picker) override;

    /// The pick (or buy) action for `player`: pays, runs the pick flow, then puts the armour in
    /// the carrying inventory. False, with nothing paid or taken, when the price cannot be paid
    /// (the message strip says so) or the armour was taken already.
    bool PickArmor(Entity& player);

    void OnTriggerStay2D(Collider2D& other) override;
    void OnTriggerExit2D(Collider2D& other) override;
    void OnDisable() override;

private:
    void ShowPrompt();
    void HidePrompt();
    bool HasUses();
    bool prompting_ = false;
    bool taken_ = false;
    bool asked_ = false;
    bool zeroUsesWarned_ = false;
};

}  // namespace ff
