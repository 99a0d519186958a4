/*
 * Finds phrases by a linear search through a table that stays empty until the first lookup loads
 * it; the achievement announcement wraps that same lookup.
 */
#include "foundation/LanguageDataManager.h"

#include <algorithm>

namespace ff {

void LanguageDataManager::Awake() { Instance = this; }

void LanguageDataManager::EnsureLoaded() {
    // Tests a flag and not the list, because an empty list is also what a failed load gives.
    if (loaded_) return;
    loaded_ = true;  // a table that fails to load is logged once, not at every lookup
    languageDatas_ = LanguageDataList::Read(engine());
}

const std::string& LanguageDataManager::TextOf(const LanguageData& row, PlayerDataUtility::语言 language) {
    switch (language) {
        case PlayerDataUtility::语言::简体: return row.Chinese;
        case PlayerDataUtility::语言::繁体: return row.cn_tw;
        case PlayerDataUtility::语言::英文: break;
    }
    // English leaves the switch by its break and is returned here.
    return row.English;
}

std::string LanguageDataManager::GetContent(std::string_view simple) {
    // Spreadsheet exports leave carriage returns in keys.
    std::string key(simple);
    std::erase(key, '\r');
    EnsureLoaded();
    for (const LanguageData& row : languageDatas_)
        if (row.Simple == key) return TextOf(row, PlayerDataUtility::当前语言());
    return {};
}

std::string LanguageDataManager::GetContentAchieve(std::string_view 成就名) {
    // A name without a row comes back empty, so the English form then reads "Achieved <>".
    std::string t = GetContent(成就名);
    switch (PlayerDataUtility::当前语言()) {
        case PlayerDataUtility::语言::繁体: return "達成《" + t + "》成就";
        case PlayerDataUtility::语言::英文: return "Achieved <" + t + ">";
        case PlayerDataUtility::语言::简体: break;
    }
    return "达成《" + t + "》成就";
}

}  // namespace ff
