/*
 * Rebuilds the award lines from the manager's list each time the page is enabled, then moves the
 * claimed ones behind the rest and refreshes the waiting count. Without a manager the grid stays
 * empty and the count is 0.
 */
#include "achievements/MenuAwardGrid.h"

#include <vector>

#include "achievements/AwardDataManager.h"
#include "achievements/MenuItemAward.h"
#include "foundation/LanguageDataManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/core/Scene.h"
#include "platform/templates/Templates.h"
#include "platform/ui/Text.h"

namespace ff {

void MenuAwardGrid::OnEnable() {
    Entity* grid = entity();
    for (int i = grid->ChildCount() - 1; i >= 0; --i) {
        Entity* child = grid->Child(i);
        child->SetActive(false);  // out of the layout at once; destroyed at the end of the frame
        scene()->Destroy(child);
    }
    AwardDataManager* awards = AwardDataManager::Instance.get();
    auto& templates = engine().Service<Templates>();
    const Template* blueprint = itemBlueprint.Get(templates);
    std::vector<MenuItemAward*> items;
    if (awards && blueprint)
        for (const MyAward& award : awards->myAwardList.myAwards) {
            Entity* clone = templates.Instantiate(*blueprint, grid);
            MenuItemAward* item = clone ? clone->GetComponent<MenuItemAward>() : nullptr;
            if (!item) continue;
            // The line keeps its own copy of the award, so later changes to the list do not reach
            // it.
            item->Setup(award);
            items.push_back(item);
        }
    // Sending claimed lines to the end one by one, in award order, keeps the order within both
    // groups.
    for (MenuItemAward* item : items)
        if (!item->CanGet()) item->entity()->SetSiblingIndex(grid->ChildCount() - 1);
    UpdateWaitCountText();
}

void MenuAwardGrid::UpdateWaitCountText() {
    if (!countText) return;
    AwardDataManager* awards = AwardDataManager::Instance.get();
    LanguageDataManager* texts = LanguageDataManager::Instance.get();
    std::string text = texts ? texts->GetContent("菜单奖励待领取") : std::string();
    const std::string number = std::to_string(awards ? awards->WaitToGet() : 0);
    // Only the first "xxx" is replaced: "xxx left" with 3 waiting becomes "3 left". A text without
    // it is shown unchanged.
    if (size_t at = text.find("xxx"); at != std::string::npos) text.replace(at, 3, number);
    countText->text = text;
}

}  // namespace ff
