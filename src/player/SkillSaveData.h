#pragma once
/// The stored level of one talent: the talent's `index` in the talent table and the levels
/// bought, 0 up to the row's maximum. A plain value; `SkillDataManager` keeps the list and saves it.

namespace ff {

struct SkillSaveData {
    int skillIndex = 0;
    int skillLevel = 0;

    bool operator==(const SkillSaveData&) const = default;
};

}  // namespace ff
