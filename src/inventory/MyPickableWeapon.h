#pragma once
/// A weapon lying on the ground (dropped, thrown out of a slot, or for sale in the shop): never
/// picked by touch. While the player stands on it, the pick label shows its name and ammunition
/// (and price), and the three weapon slots turn into pick buttons: pressing one puts the weapon
/// into that slot; a sale weapon (`price` > 0) is paid with coins first, and too few coins do
/// nothing. The prompt is set up once per visit, and ends when the player steps off or the weapon
/// goes from under it (no contact ends then, so without this the slots stayed pick buttons and
/// would not fire). Owns nothing.
#include "inventory/MyPickableItem.h"

namespace ff {

class Collider2D;
class MyWeaponButton;

class MyPickableWeapon : public MyPickableItem {
public:
    /// The message key shown when the coins fall short of a price.
    static constexpr const char* kTooFewCoins = "没有足够的金币";

    int price = 0;

    bool CheckIfPickable() override;

    /// What a press of `slot` does while the prompt is up: pay (sale items), pick, and put the
    /// weapon into the slot. False, with nothing paid or taken, when the price cannot be paid
    /// (the message strip says so) or the weapon was taken already.
    bool PickInto(MyWeaponButton& slot, Entity& player);

    void OnTriggerStay2D(Collider2D& other) override;
    void OnTriggerExit2D(Collider2D& other) override;
    /// Going from under the player (its room hidden, taken away) ends the prompt as stepping off does.
    void OnDisable() override;

private:
    /// Takes the labels down and gives the slots back.
    void EndPrompt();
    bool playerOn_ = false;
    bool taken_ = false;
};

}  // namespace ff
