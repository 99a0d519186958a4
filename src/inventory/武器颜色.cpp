/*
 * Finds a weapon's colour in two steps: the weapon table gives the name's quality word, then an
 * exact text match turns that word into a constant.
 */
#include "inventory/武器颜色.h"

#include "foundation/WeaponDataManager.h"

namespace ff {

Color 武器颜色::获取颜色(std::string_view 武器名) {
    if (WeaponDataManager* table = WeaponDataManager::Instance.get())
        for (const WeaponData& row : table->weaponDatas)
            if (row.武器名 == 武器名) return 获取颜色从颜色名(row.品质);
    return 白;
}

// "白色" has no branch of its own and reaches white through the final return.
Color 武器颜色::获取颜色从颜色名(std::string_view 颜色名) {
    if (颜色名 == "绿色") return 绿;
    if (颜色名 == "蓝色") return 蓝;
    if (颜色名 == "紫色") return 紫;
    if (颜色名 == "橙色") return 橙;
    if (颜色名 == "红色") return 红;
    return 白;
}

}  // namespace ff
