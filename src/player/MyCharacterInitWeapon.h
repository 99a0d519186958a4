#pragma once
/// Gives the player one of `weapons`, drawn at random, a moment after the run starts, with
/// unlimited ammunition: it arrives in the weapon inventory like any picked item, and the slot
/// that takes it makes it the held weapon. Item ids name definitions under "Items/".
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace ff {

class MyCharacterInitWeapon : public Component {
public:
    static constexpr int kUnlimited = 9999;

    std::vector<std::string> weapons;
    std::string targetInventoryName = "WeaponInventory";
    /// The id chosen at start ("" until then, or when the list is empty).
    const std::string& chosen() const { return chosen_; }

    void Start() override;

private:
    Routine GiveWeapon();
    std::string chosen_;
};

}  // namespace ff
