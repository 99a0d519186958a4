#include "achievements/AchievementsComponents.h"

#include "achievements/AchievementManager.h"
#include "achievements/游戏管理器.h"
#include "platform/templates/ComponentRegistry.h"

namespace ff {

void RegisterAchievementsComponents(ComponentRegistry& reg) {
    reg.Add<AchievementManager>("AchievementManager");
    reg.Add<游戏管理器>("游戏管理器")
        .Property("本次已结算游戏时间", [](const 游戏管理器& g) { return g.本次已结算游戏时间(); },
                  [](游戏管理器& g, float v) { g.本次已结算游戏时间(v); })
        .Field("复活次数", &游戏管理器::复活次数);
}

}  // namespace ff
