#pragma once
/// Turns a text key (a simplified-Chinese phrase) into the text of the interface language. The
/// language table is read from the packaged copy at the first lookup, once per manager; the
/// language is asked of `PlayerDataUtility::当前语言` at every lookup, so a change of the device
/// language shows at the next one. Reached through `LanguageDataManager::Instance`.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "foundation/LanguageData.h"
#include "foundation/PlayerDataUtility.h"

namespace ff {

class LanguageDataManager : public Component {
public:
    static inline Ref<LanguageDataManager> Instance;

    void Awake() override;

    /// The text of the first row whose key is `simple` (carriage returns dropped from it), in the
    /// current language; the empty text when no row has the key.
    std::string GetContent(std::string_view simple);
    /// The announcement of an unlocked achievement: "达成《name》成就", "達成《name》成就" or
    /// "Achieved <name>", around the achievement's translated name.
    std::string GetContentAchieve(std::string_view 成就名);

    /// The row's text in `language`.
    static const std::string& TextOf(const LanguageData& row, PlayerDataUtility::语言 language);

private:
    void EnsureLoaded();

    std::vector<LanguageData> languageDatas_;
    bool loaded_ = false;
};

}  // namespace ff
