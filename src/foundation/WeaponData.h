#pragma once
/// One row of the weapon table: a weapon's item id, display name, quality colour name
/// ("白色" … "红色"), ammunition count and shop price.
/// Rows are plain values; the table `WeaponDataList` owns them.
#include <string>
#include <utility>

#include "foundation/DataTableList.h"

namespace ff {

struct WeaponData {
    static constexpr std::string_view kTableName = "WeaponData";

    std::string 武器ID;
    std::string 武器名;
    std::string 品质;
    int 弹匣 = 0;
    int 价格 = 0;

    WeaponData() = default;
    WeaponData(std::string 武器ID, std::string 武器名, std::string 品质, int 弹匣, int 价格)
        : 武器ID(std::move(武器ID)), 武器名(std::move(武器名)), 品质(std::move(品质)), 弹匣(弹匣), 价格(价格) {}

    static constexpr auto Fields() {
        return std::tuple{TableField{"武器ID", &WeaponData::武器ID},
                          TableField{"武器名", &WeaponData::武器名},
                          TableField{"品质", &WeaponData::品质},
                          TableField{"弹匣", &WeaponData::弹匣},
                          TableField{"价格", &WeaponData::价格}};
    }
    bool operator==(const WeaponData&) const = default;
};

using WeaponDataList = DataTableList<WeaponData>;

}  // namespace ff
