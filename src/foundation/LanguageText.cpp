/*
 * Awake finds the widget, then StartOrEnable decides whether Start or OnEnable leads to Translate;
 * Refresh repeats the lookup from the remembered key.
 */
#include "foundation/LanguageText.h"

#include "platform/core/Entity.h"
#include "platform/core/Scene.h"
#include "foundation/LanguageDataManager.h"

namespace ff {

void LanguageText::Awake() { myText = GetComponent<Text>(); }

void LanguageText::Start() {
    if (StartOrEnable) Translate();
}

void LanguageText::OnEnable() {
    if (StartOrEnable) return;
    // Game time: a box opened while the game is paused translates once it runs again.
    scene()->timers().After(EnableDuration, [this] { Translate(); }, false, this);
}

void LanguageText::Translate() {
    LanguageDataManager* languages = LanguageDataManager::Instance.get();
    if (!myText || !languages) return;
    // The key is kept because the translation overwrites it in the widget.
    key_ = myText->text;
    translated_ = true;
    myText->text = languages->GetContent(key_);
}

void LanguageText::Refresh() {
    LanguageDataManager* languages = LanguageDataManager::Instance.get();
    // Before the first translation key_ is empty, and looking it up would lose the designer's key.
    if (!myText || !languages || !translated_) return;
    myText->text = languages->GetContent(key_);
}

}  // namespace ff
