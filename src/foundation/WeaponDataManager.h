#pragma once
/// The weapon table of the game scene: loaded from the packaged copy when the manager is created,
/// unchanged until the scene ends. Reached through `WeaponDataManager::Instance`.
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "foundation/WeaponData.h"

namespace ff {

class WeaponDataManager : public Component {
public:
    static inline Ref<WeaponDataManager> Instance;

    std::vector<WeaponData> weaponDatas;

    void Awake() override;

    /// The ammunition count of the first row with this weapon id; 1 when there is none.
    int 获取弹药数(std::string_view 武器ID) const;
    /// The price of the first row with this weapon id; 0 when there is none.
    int 获取价格(std::string_view 武器ID) const;

private:
    const WeaponData* Find(std::string_view 武器ID) const;
};

}  // namespace ff
