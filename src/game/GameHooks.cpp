#include "game/GameHooks.h"

#include "combat/MyHealth.h"
#include "platform/behavior/BehaviorTree.h"
#include "platform/core/Entity.h"
#include "world/EnemyManager.h"

namespace ff {

void WireGameHooks() {
    MyHealth::dropsFor = [](const std::string& name) {
        EnemyManager* enemies = EnemyManager::Instance.get();
        return enemies ? enemies->GetPickers(name) : std::vector<PickerDrop>{};
    };
    MyHealth::DisableBehaviorTree = [](Entity& body) {
        if (auto* tree = body.GetComponent<BehaviorTree>()) tree->DisableBehavior();
    };
}

}  // namespace ff
