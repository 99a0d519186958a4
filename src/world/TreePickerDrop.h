#pragma once
/// Breakable scenery (pots, short trees) that drops items by its drop-table row when it breaks:
/// `PickerSpawn` runs at the death of the health component on its entity, once. A broken pot
/// shows broken again when its room is shown again. The drops belong to the scenery's parent.
#include <string>

#include "platform/core/Component.h"

namespace ff {

class TreePickerDrop : public Component {
public:
    std::string pickerDataID = "Tree_Short";
    bool 已死亡 = false;

    /// Clones what `GetPickers(pickerDataID)` gives at this entity's place, under its parent.
    void PickerSpawn();

    void Awake() override;
    void OnEnable() override;
};

}  // namespace ff
