#pragma once
/// One row of the level table: the biome (a `BiomeType` value) of a level 1 to 4.
/// Rows are plain values; the table `LevelDataList` owns them.
#include <string>

#include "foundation/DataTableList.h"

namespace ff {

struct LevelData {
    static constexpr std::string_view kTableName = "LevelData";

    int level = 0;
    int biomeType = 0;

    LevelData() = default;
    LevelData(int level, int biomeType)
        : level(level), biomeType(biomeType) {}

    static constexpr auto Fields() {
        return std::tuple{TableField{"level", &LevelData::level},
                          TableField{"biomeType", &LevelData::biomeType}};
    }
    bool operator==(const LevelData&) const = default;
};

using LevelDataList = DataTableList<LevelData>;

}  // namespace ff
