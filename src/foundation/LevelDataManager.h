#pragma once
/// The level table of the game scene: loaded from the packaged copy when the manager is created.
/// Reached through `LevelDataManager::Instance`.
#include <vector>

#include "platform/core/Component.h"
#include "foundation/BiomeType.h"
#include "foundation/LevelData.h"

namespace ff {

class LevelDataManager : public Component {
public:
    static inline Ref<LevelDataManager> Instance;

    std::vector<LevelData> levelDatas;

    void Awake() override;

    /// The biome of the first row for `level`. A level without a row is a content fault: it is
    /// logged and the level is dressed as Forest.
    BiomeType GetBiomeType(int level) const;
};

}  // namespace ff
