/*
 * Ties the names used by templates to the component types of the achievements module and lists the
 * fields that a template may fill. The links set here are the ones that the grids, lines and
 * reward box later test and use at run time, so a field missing from this list keeps its default.
 * Two framework types are added only when the registry does not hold them yet; the game's own
 * types are added without that check.
 */
#include "achievements/AchievementsComponents.h"

#include "achievements/AchievementManager.h"
#include "achievements/AwardDataManager.h"
#include "achievements/MenuAchievementGrid.h"
#include "achievements/MenuArchievementItem.h"
#include "achievements/MenuAwardGrid.h"
#include "achievements/MenuItemAward.h"
#include "achievements/MyAchievementRules.h"
#include "achievements/RewardMessageBox.h"
#include "achievements/奖励检测.h"
#include "achievements/游戏管理器.h"
#include "platform/audio/AudioClipRef.h"
#include "platform/character/AchievementBanner.h"
#include "platform/character/AchievementRules.h"
#include "platform/core/Entity.h"
#include "platform/templates/ComponentRegistry.h"
#include "platform/templates/TemplateRef.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace ff {

void RegisterAchievementsComponents(ComponentRegistry& reg) {
    // No fields are listed, so the hit counters cannot come from a template and start at the zeros
    // of the class.
    reg.Add<AchievementManager>("AchievementManager");
    // The settled time goes through its getter and setter, as a property; the revival count is
    // bound directly to the member.
    reg.Add<游戏管理器>("游戏管理器")
        .Property("本次已结算游戏时间", [](const 游戏管理器& g) { return g.本次已结算游戏时间(); },
                  [](游戏管理器& g, float v) { g.本次已结算游戏时间(v); })
        .Field("复活次数", &游戏管理器::复活次数);
    // The framework's achievement pieces are registered here, with the game that uses them.
    if (!reg.Find<AchievementBanner>())
        reg.Add<AchievementBanner>("AchievementBanner")
            .Field("icon", &AchievementBanner::icon)
            .Field("titleText", &AchievementBanner::titleText)
            .Field("captionText", &AchievementBanner::captionText)
            .Field("captionKey", &AchievementBanner::captionKey)
            .Field("hidePosY", &AchievementBanner::hidePosY)
            .Field("showPosY", &AchievementBanner::showPosY)
            .Field("speed", &AchievementBanner::speed)
            .Field("showTime", &AchievementBanner::showTime)
            .Field("unlockSound", &AchievementBanner::unlockSound);
    // Looked up first, like the banner above, so a registration made earlier stays in place.
    if (!reg.Find<AchievementRules>()) reg.Add<AchievementRules>("AchievementRules");
    reg.Add<MyAchievementRules>("MyAchievementRules");
    reg.Add<AwardDataManager>("AwardDataManager");
    reg.Add<RewardMessageBox>("RewardMessageBox")
        .Field("buttonAD", &RewardMessageBox::buttonAD)
        .Field("buttonGet", &RewardMessageBox::buttonGet)
        .Field("coinText", &RewardMessageBox::coinText)
        .Field("soundAward", &RewardMessageBox::soundAward);
    // The blueprint needs its MenuItemAward on the root entity, because the grid asks the clone
    // itself and not its children.
    reg.Add<MenuAwardGrid>("MenuAwardGrid")
        .Field("itemBlueprint", &MenuAwardGrid::itemBlueprint)
        .Field("countText", &MenuAwardGrid::countText);
    // getButton links an entity, not a Button; Setup looks for the Button on that same entity.
    reg.Add<MenuItemAward>("MenuItemAward")
        .Field("descriptionText", &MenuItemAward::descriptionText)
        .Field("awardText", &MenuItemAward::awardText)
        .Field("getButton", &MenuItemAward::getButton)
        .Field("gotButton", &MenuItemAward::gotButton);
    reg.Add<MenuAchievementGrid>("MenuAchievementGrid").Field("achievementItem", &MenuAchievementGrid::achievementItem);
    // The grid overwrites the identifier, picture and texts of each line it makes, and skips a
    // link that is empty.
    reg.Add<MenuArchievementItem>("MenuArchievementItem")
        .Field("achievement", &MenuArchievementItem::achievement)
        .Field("icon", &MenuArchievementItem::icon)
        .Field("titleText", &MenuArchievementItem::titleText)
        .Field("DescriptionText", &MenuArchievementItem::DescriptionText);
    reg.Add<奖励检测>("奖励检测");
}

}  // namespace ff
