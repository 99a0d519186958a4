/*
 * Looks keys up in the language table, falling back to the key when its text is empty.
 */
#include "menus/MenuText.h"

#include "foundation/LanguageDataManager.h"

namespace ff {

std::string MenuText::Get(std::string_view key) {
    LanguageDataManager* l = LanguageDataManager::Instance.get();
    if (!l) return std::string(key);
    std::string t = l->GetContent(key);
    return t.empty() ? std::string(key) : t;
}

std::string MenuText::With(std::string_view key, const std::string& value) {
    std::string t = Get(key);
    // Only the first "xxx" is replaced; without one, `value` is dropped.
    if (auto at = t.find("xxx"); at != std::string::npos) t.replace(at, 3, value);
    return t;
}

}  // namespace ff
