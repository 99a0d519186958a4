/*
 * Clears the grid, clones one line per achievement from the blueprint and fills in its picture and
 * texts, then moves the locked lines to the end. It runs on every enable, so switching the page
 * off and on is enough to refresh it.
 */
#include "achievements/MenuAchievementGrid.h"

#include <vector>

#include "achievements/MenuArchievementItem.h"
#include "foundation/LanguageDataManager.h"
#include "platform/character/AchievementList.h"
#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/core/Scene.h"
#include "platform/templates/Templates.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace ff {

void MenuAchievementGrid::OnEnable() {
    Entity* grid = entity();
    // Counting down keeps the indexes still to come valid even if a child leaves the grid at once.
    for (int i = grid->ChildCount() - 1; i >= 0; --i) {
        Entity* child = grid->Child(i);
        child->SetActive(false);  // out of the layout at once; destroyed at the end of the frame
        scene()->Destroy(child);
    }
    auto& templates = engine().Service<Templates>();
    const Template* blueprint = achievementItem.Get(templates);
    if (!blueprint) return;
    LanguageDataManager* texts = LanguageDataManager::Instance.get();
    // Without a language manager the key itself is shown.
    auto text = [texts](const std::string& key) { return texts ? texts->GetContent(key) : key; };
    const Color grey{0.45f, 0.45f, 0.45f, 1.f};
    std::vector<Entity*> locked;
    for (const Achievement& a : engine().Service<AchievementList>().All()) {
        Entity* clone = templates.Instantiate(*blueprint, grid);
        auto* item = clone ? clone->GetComponent<MenuArchievementItem>() : nullptr;
        if (!item) continue;
        const Color colour = a.UnlockedStatus ? Color::White() : grey;
        item->achievement = a.AchievementID;
        if (item->icon) {
            item->icon->SetSprite(nullptr);
            item->icon->spriteName = a.UnlockedImage;
            item->icon->color = colour;
        }
        if (item->titleText) {
            item->titleText->text = text(a.Title);
            item->titleText->color = colour;
        }
        if (item->DescriptionText) {
            item->DescriptionText->text = text(a.Description);
            item->DescriptionText->color = colour;
        }
        if (!a.UnlockedStatus) locked.push_back(clone);
    }
    // Moved after the loop and in list order: with A and C locked and B not, A B C becomes B C A,
    // then B A C.
    for (Entity* e : locked) e->SetSiblingIndex(grid->ChildCount() - 1);
}

}  // namespace ff
