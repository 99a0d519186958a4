/*
 * Waits 0.1 s in a coroutine, draws one id at random and raises a pick event carrying its item
 * definition; nothing is given when the list is empty or the id has no definition.
 */
#include "player/MyCharacterInitWeapon.h"

#include "platform/character/Inventory.h"
#include "platform/character/InventoryItems.h"
#include "platform/core/Engine.h"
#include "platform/core/EventBus.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

namespace ff {

void MyCharacterInitWeapon::Start() { StartRoutine(GiveWeapon()); }

Routine MyCharacterInitWeapon::GiveWeapon() {
    co_await WaitSeconds{0.1f};
    if (weapons.empty()) co_return;
    const std::string& id = weapons[size_t(Random::Range(0, int(weapons.size())))];
    const InventoryItem* item = engine().Service<InventoryItems>().Find(id);
    if (!item) {
        Log::Error("MyCharacterInitWeapon: the starting weapon \"" + id + "\" has no item definition");
        co_return;
    }
    // Set only after the definition is found, so chosen() stays empty for an unknown id.
    chosen_ = id;
    engine().trace().Write("start_weapon", {{"item", id}});
    engine().events().Raise(InventoryPickEvent{item, targetInventoryName, kUnlimited});
}

}  // namespace ff
