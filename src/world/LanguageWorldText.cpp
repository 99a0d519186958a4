/*
 * Swaps the key in the entity's WorldText for its translation on Awake; an empty translation
 * leaves the key showing.
 */
#include "world/LanguageWorldText.h"

#include "foundation/LanguageDataManager.h"
#include "platform/render/WorldText.h"

namespace ff {

void LanguageWorldText::Awake() {
    auto* text = GetComponent<WorldText>();
    auto* lang = LanguageDataManager::Instance.get();
    if (!text || !lang) return;
    std::string translated = lang->GetContent(text->text);
    if (!translated.empty()) text->text = std::move(translated);
}

}  // namespace ff
