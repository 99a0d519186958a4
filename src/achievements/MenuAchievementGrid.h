#pragma once
/// The achievements page's list: rebuilt each time the page opens, one line per achievement of
/// the list, unlocked ones first in white and locked ones after in grey (each group in list order).
#include "platform/core/Component.h"
#include "platform/templates/TemplateRef.h"

namespace ff {

class MenuAchievementGrid : public Component {
public:
    /// One line, carrying a `MenuArchievementItem`.
    TemplateRef achievementItem;

    void OnEnable() override;
};

}  // namespace ff
