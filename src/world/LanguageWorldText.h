#pragma once
/// Translates the world text of its entity (a hint over a chest or a portal): the template writes
/// a language key as the text and this puts the key's text in the current language in its place,
/// once, when the entity first becomes active. Without a language table the key stays.
#include "platform/core/Component.h"

namespace ff {

class LanguageWorldText : public Component {
public:
    void Awake() override;
};

}  // namespace ff
