#pragma once
/// One row of the spawn table: the enemies (a spawn string) of a room kind (a `RoomTemplateType`
/// value) on a level.
/// Rows are plain values; the table `EnemySpawnDataList` owns them.
#include <string>
#include <utility>

#include "foundation/DataTableList.h"

namespace ff {

struct EnemySpawnData {
    static constexpr std::string_view kTableName = "EnemySpawnData";

    int roomTemplateType = 0;
    int level = 0;
    std::string enemySpawnString;

    EnemySpawnData() = default;
    EnemySpawnData(int roomTemplateType, int level, std::string enemySpawnString)
        : roomTemplateType(roomTemplateType), level(level), enemySpawnString(std::move(enemySpawnString)) {}

    static constexpr auto Fields() {
        return std::tuple{TableField{"roomTemplateType", &EnemySpawnData::roomTemplateType},
                          TableField{"level", &EnemySpawnData::level},
                          TableField{"enemySpawnString", &EnemySpawnData::enemySpawnString}};
    }
    bool operator==(const EnemySpawnData&) const = default;
};

using EnemySpawnDataList = DataTableList<EnemySpawnData>;

}  // namespace ff
