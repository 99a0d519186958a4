#include "game/GameHooks.h"

#include "combat/MyHealth.h"
#include "combat/PickupText.h"
#include "platform/behavior/BehaviorTree.h"
#include "platform/core/Entity.h"
#include "world/EnemyManager.h"

namespace ff {

void WireGameHooks() {
    MyHealth::dropsFor = [](const std::string& name) {
        EnemyManager* enemies = EnemyManager::Instance.get();
        return enemies ? enemies->GetPickers(name) : std::vector<PickerDrop>{};
    };
    MyHealth::showGain = [](Entity& canvas, const std::string& itemName, int amount, Color colour, Entity& target) {
        if (auto* text = canvas.GetComponentInChildren<PickupText>(true)) text->ShowPickup(itemName, amount, colour, &target);
    };
    MyHealth::DisableBehaviorTree = [](Entity& body) {
        if (auto* tree = body.GetComponent<BehaviorTree>()) tree->DisableBehavior();
    };
}

}  // namespace ff
