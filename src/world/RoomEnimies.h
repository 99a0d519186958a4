#pragma once
/// One kind of enemy a new room receives, with how many to place. Lists of it are made by
/// `EnemyManager::GetRoomEnimies`; the template is the Templates service's.
#include "platform/templates/TemplateRef.h"

namespace ff {

struct RoomEnimies {
    TemplateRef enemyBlueprint;
    int generateCount = 0;
};

}  // namespace ff
