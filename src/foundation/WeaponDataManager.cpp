/*
 * Loads the weapon rows in Awake and serves ammunition count and price by scanning them for the
 * id; an unknown id is not logged and yields a fallback number.
 */
#include "foundation/WeaponDataManager.h"

namespace ff {

void WeaponDataManager::Awake() {
    Instance = this;
    weaponDatas = WeaponDataList::Read(engine());
}

const WeaponData* WeaponDataManager::Find(std::string_view 武器ID) const {
    for (const WeaponData& w : weaponDatas)
        if (w.武器ID == 武器ID) return &w;
    return nullptr;
}

int WeaponDataManager::获取弹药数(std::string_view 武器ID) const {
    const WeaponData* w = Find(武器ID);
    return w ? w->弹匣 : 1;
}

int WeaponDataManager::获取价格(std::string_view 武器ID) const {
    const WeaponData* w = Find(武器ID);
    return w ? w->价格 : 0;
}

}  // namespace ff
