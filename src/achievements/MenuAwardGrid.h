#pragma once
/// The awards page's list: rebuilt each time the page opens, one `MenuItemAward` line per award,
/// claimable ones first and claimed ones after (each group in the order they came), and the line
/// counting the awards still waiting.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/templates/TemplateRef.h"

namespace ff {

class Text;

class MenuAwardGrid : public Component {
public:
    /// One award line, carrying a `MenuItemAward`.
    TemplateRef itemBlueprint;
    Ref<Text> countText;

    void OnEnable() override;
    void UpdateWaitCountText();
};

}  // namespace ff
