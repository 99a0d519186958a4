#pragma once
/// A chest of the character framework: opened once, it plays the animator trigger "OpenChest"
/// and then runs its contents step, which game chests replace with what they throw out. The
/// first item lands at `pickerSpawn`. What opens it (a button zone, a script) calls `OpenChest`.
#include "platform/core/Component.h"

namespace ff {

class InventoryEngineChest : public Component {
public:
    /// Where the first item lands; its parent holds what the chest throws out.
    Ref<Entity> pickerSpawn;
    bool opened = false;

    /// Opens the chest, the first time only: the flag, the animation, the contents.
    void OpenChest();
    /// What falls out; nothing here.
    virtual void PickChestContents() {}
};

}  // namespace ff
