#pragma once
/// One row of the talent table: a talent's index, name and description (language keys),
/// the talent it unlocks, its effect number, its maximum level and the prices of its levels.
/// Rows are plain values; the table `SkillDataList` owns them.
#include <string>
#include <utility>

#include "foundation/DataTableList.h"

namespace ff {

struct SkillData {
    static constexpr std::string_view kTableName = "SkillData";

    int index = 0;
    std::string skillName;
    std::string description;
    int unlockSkillIndex = 0;
    int effectNumber = 0;
    int level = 0;
    std::string consumeCoin;

    SkillData() = default;
    SkillData(int index, std::string skillName, std::string description, int unlockSkillIndex, int effectNumber, int level, std::string consumeCoin)
        : index(index), skillName(std::move(skillName)), description(std::move(description)), unlockSkillIndex(unlockSkillIndex), effectNumber(effectNumber), level(level), consumeCoin(std::move(consumeCoin)) {}

    static constexpr auto Fields() {
        return std::tuple{TableField{"index", &SkillData::index},
                          TableField{"skillName", &SkillData::skillName},
                          TableField{"description", &SkillData::description},
                          TableField{"unlockSkillIndex", &SkillData::unlockSkillIndex},
                          TableField{"effectNumber", &SkillData::effectNumber},
                          TableField{"level", &SkillData::level},
                          TableField{"consumeCoin", &SkillData::consumeCoin}};
    }
    bool operator==(const SkillData&) const = default;
};

using SkillDataList = DataTableList<SkillData>;

}  // namespace ff
