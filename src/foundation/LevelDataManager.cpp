/*
 * Keeps the level rows read at creation and picks a level's biome by a search in table order.
 */
#include "foundation/LevelDataManager.h"

#include <string>

#include "platform/core/Log.h"

namespace ff {

void LevelDataManager::Awake() {
    Instance = this;
    levelDatas = LevelDataList::Read(engine());
}

BiomeType LevelDataManager::GetBiomeType(int level) const {
    for (const LevelData& row : levelDatas)
        if (row.level == level) return static_cast<BiomeType>(row.biomeType);
    // Also reached when the table failed to load, since it then has no rows.
    Log::Warning("LevelData has no row for level " + std::to_string(level) + "; using Forest");
    return BiomeType::Forest;
}

}  // namespace ff
