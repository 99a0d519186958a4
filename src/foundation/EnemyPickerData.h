#pragma once
/// One row of the drop table: what an enemy or a breakable thing drops (an item string).
/// Rows are plain values; the table `EnemyPickerDataList` owns them.
#include <string>
#include <utility>

#include "foundation/DataTableList.h"

namespace ff {

struct EnemyPickerData {
    static constexpr std::string_view kTableName = "EnemyPickerData";

    std::string enemyID;
    std::string itemList;

    EnemyPickerData() = default;
    EnemyPickerData(std::string enemyID, std::string itemList)
        : enemyID(std::move(enemyID)), itemList(std::move(itemList)) {}

    static constexpr auto Fields() {
        return std::tuple{TableField{"enemyID", &EnemyPickerData::enemyID},
                          TableField{"itemList", &EnemyPickerData::itemList}};
    }
    bool operator==(const EnemyPickerData&) const = default;
};

using EnemyPickerDataList = DataTableList<EnemyPickerData>;

}  // namespace ff
