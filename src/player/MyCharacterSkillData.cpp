/*
 * Reads a talent's value from its pin if there is one, otherwise from its base and the manager's
 * matching table rows, summed in 64 bits and clamped to the int range.
 */
#include "player/MyCharacterSkillData.h"

#include <cstdint>
#include <limits>

#include "player/SkillDataManager.h"

namespace ff {

// An index outside 0 to 9 is dropped silently, which keeps the write inside the array.
void MyCharacterSkillData::Pin(int index, int value) {
    if (index >= 0 && index < kTalentCount) pinned_[size_t(index)] = value;
}

int MyCharacterSkillData::Value(int index) {
    if (index >= 0 && index < kTalentCount && pinned_[size_t(index)]) return *pinned_[size_t(index)];
    // For index 0, one matching row with effect 10 at level 3 gives 50 + 30 = 80.
    int64_t sum = BaseOf(index);
    SkillDataManager* talents = SkillDataManager::Instance.get();
    if (!talents) return int(sum);
    for (const SkillData& row : talents->skillDatas)
        if (row.index == index) sum += int64_t(row.effectNumber) * talents->LevelOf(index);
    // Wide sums: a table of huge numbers saturates instead of wrapping round.
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return int(sum);
}

}  // namespace ff
