#pragma once
/// The room chest's contents: opened, it throws out what the drop table's row "Chest_<level>"
/// gives ("Chest_0" for the home chest of the level-1 spawn room, `出生地`, on every level). The
/// first item flies to `pickerSpawn`; the others land one unit behind the chest, seen from the
/// player, with their colliders off while they fly (0.3 s). Everything thrown out belongs to
/// the parent of `pickerSpawn`.
#include <string>

#include "platform/character/InventoryEngineChest.h"

namespace ff {

class MyInventoryEngineChest : public InventoryEngineChest {
public:
    static constexpr float kFlyTime = 0.3f;

    bool 出生地 = false;

    /// The drop-table row of this chest on the current level.
    std::string ChestKey() const;

    void PickChestContents() override;
};

}  // namespace ff
