#pragma once
/// The game's pick step of an item on the floor: a "PickupCanvas" text rises from it saying what
/// was gained ("Potion +1"; coins only "+12" in yellow). The base of the weapon and armour
/// pickables.
#include "platform/character/PickableItem.h"

namespace ff {

class MyPickableItem : public PickableItem {
public:
    static constexpr Color kCoinColor{1.f, 0.92f, 0.016f, 1.f};

    void Pick(Entity* picker) override;

protected:
    /// The language text of the item's id, or the id itself without a language table.
    std::string ItemName() const;
};

}  // namespace ff
