/*
 * Keeps the level label: Awake searches for a text element only if none was set, and Show stores
 * the text before displaying it.
 */
#include "world/当前关卡Text.h"

#include "platform/core/Entity.h"
#include "platform/ui/Text.h"

namespace ff {

void 当前关卡Text::Awake() {
    Instance = this;
    if (!关卡Text) 关卡Text = GetComponent<Text>();
}

void 当前关卡Text::OnDestroy() {
    if (Instance.get() == this) Instance.reset();
}

void 当前关卡Text::Show(const std::string& text) {
    shown_ = text;
    if (关卡Text) 关卡Text->text = text;
}

}  // namespace ff
