/*
 * Throws out the chest's items: ChestKey names the drop-table row, EnemyManager rolls and spawns
 * the drops, and scene tweens and timers carry each one to its landing place.
 */
#include "world/MyInventoryEngineChest.h"

#include <cmath>

#include "platform/core/Entity.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider2D.h"
#include "world/EnemyManager.h"
#include "world/WorldManager.h"

namespace ff {

std::string MyInventoryEngineChest::ChestKey() const {
    const WorldManager* world = WorldManager::Instance.get();
    // The home chest wins over the level; without a world manager the key is "Chest_1".
    return "Chest_" + std::to_string(出生地 ? 0 : world ? world->CurrentLevel : 1);
}

void MyInventoryEngineChest::PickChestContents() {
    EnemyManager* manager = EnemyManager::Instance.get();
    if (!manager) return;
    Entity* spawn = pickerSpawn.get();
    Entity* parent = spawn ? spawn->parent() : entity()->parent();
    const Vec2 chest = entity()->position();
    const Vec2 first = spawn ? spawn->position() : chest;

    // One unit on the far side of the chest from the player (straight down without a player).
    Vec2 behind = chest + Vec2{0.f, 1.f};
    if (const Entity* player = scene()->FindWithTag("Player")) {
        const Vec2 d = player->position() - chest;
        const float len = std::sqrt(d.x * d.x + d.y * d.y);
        // With the chest at (0, 0) and the player at (3, 4), len is 5 and `behind` is (-0.6,
        // -0.8). The guard avoids dividing by zero when the player stands on the chest.
        if (len > 1e-5f) behind = chest - Vec2{d.x / len, d.y / len};
    }

    const std::vector<PickerDrop> drops = manager->GetPickers(ChestKey());
    for (size_t i = 0; i < drops.size(); ++i) {
        Entity* clone = manager->SpawnDrop(drops[i], chest, parent);
        if (!clone) continue;
        scene()->tweens().Move(clone, i == 0 ? first : behind, kFlyTime);
        if (i == 0) continue;
        for (Collider2D* c : clone->GetComponents<Collider2D>()) {
            c->SetEnabled(false);
            // The timer holds a Ref, not the raw pointer, because the item may be gone before the
            // flight ends.
            scene()->timers().After(kFlyTime, [ref = Ref<Collider2D>(c)] {
                if (Collider2D* live = ref.get()) live->SetEnabled(true);
            }, false, c);
        }
    }
}

}  // namespace ff
