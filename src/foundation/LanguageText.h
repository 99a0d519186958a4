#pragma once
/// Translates the text widget of its entity: the designer writes a language key as the widget's
/// text, and this replaces it with the key's text in the current language. Either once at start
/// (`StartOrEnable` true), or each time it is enabled, `EnableDuration` seconds of game time later
/// (false). It needs `LanguageDataManager::Instance`; without one it leaves the text alone.
#include <string>

#include "platform/core/Component.h"
#include "platform/ui/Text.h"

namespace ff {

class LanguageText : public Component {
public:
    /// The text widget of the same entity, found at creation.
    Ref<Text> myText;
    bool StartOrEnable = true;
    float EnableDuration = 0.f;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    /// Shows the key it last translated in the current language again (the language changed).
    void Refresh();

private:
    void Translate();
    std::string key_;
    bool translated_ = false;
};

}  // namespace ff
