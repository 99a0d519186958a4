#pragma once
/// Decides which enemies a new room receives. One component of the game scene, reached through
/// `EnemyManager::Instance`, set at creation. Levels 1 to 3 are made procedurally by the run's
/// difficulty; level 4 reads the spawn table (read once, at creation, from its packaged copy).
/// Enemy templates are loaded by resource path, `enemyFolder` + name ("Enemy/M_1_3"); the
/// templates belong to the Templates service.
#include <optional>
#include <string>
#include <vector>

#include "foundation/EnemySpawnData.h"
#include "platform/core/Component.h"
#include "world/RoomEnimies.h"
#include "world/RoomTemplateType.h"

namespace ff {

class EnemyManager : public Component {
public:
    static inline Ref<EnemyManager> Instance;

    /// Where enemy templates live. Until the real enemies exist the game scene points it at the
    /// world's stand-ins ("World/StandInEnemy/").
    std::string enemyFolder = "Enemy/";
    std::vector<EnemySpawnData> enemySpawnDatas;

    void Awake() override;
    void OnDestroy() override;

    /// The enemy kinds and counts of a new room of `kind` on `level`: possibly empty, or none
    /// (a level-4 room without a row, with an empty spawn string or naming a missing enemy).
    std::optional<std::vector<RoomEnimies>> GetRoomEnimies(RoomTemplateType kind, int level);
};

}  // namespace ff
