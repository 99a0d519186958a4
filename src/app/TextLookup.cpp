/*
 * Scans the language table for a key's row and returns its text in one language, or an error
 * naming the key.
 */
#include "app/TextLookup.h"

#include <algorithm>

#include "foundation/LanguageData.h"
#include "foundation/LanguageDataManager.h"
#include "foundation/PlayerDataUtility.h"
#include "platform/input/DeviceLanguage.h"

namespace ff::app {

TextLookupResult LookUpText(Engine& engine, std::string_view key, std::string_view languageTag) {
    TextLookupResult r;
    std::string wanted(key);
    // Carriage returns are dropped from both sides of the comparison, so a key typed as "A\nB"
    // matches a row holding "A\r\nB".
    std::erase(wanted, '\r');
    const std::string tag = languageTag.empty() ? engine.Service<DeviceLanguage>().Tag() : std::string(languageTag);
    const auto language = PlayerDataUtility::LanguageOf(tag);
    for (const LanguageData& row : LanguageDataList::Read(engine)) {
        std::string simple = row.Simple;
        std::erase(simple, '\r');
        if (simple != wanted) continue;
        // The first matching row wins; later duplicates are not looked at.
        r.found = true;
        r.text = LanguageDataManager::TextOf(row, language);
        return r;
    }
    r.error = "no text with the key \"" + wanted + "\" in the language table (Json/LanguageData)";
    return r;
}

}  // namespace ff::app
