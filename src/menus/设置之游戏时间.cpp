/*
 * Refreshes the play-time text whenever the component is enabled.
 */
#include "menus/设置之游戏时间.h"

#include "achievements/AchievementManager.h"
#include "foundation/PlayerDataUtility.h"
#include "platform/ui/Text.h"

namespace ff {

std::string 设置之游戏时间::Format(float seconds) {
    // Negative input counts as 0 and fractions are dropped: 7325.9 gives "2:2".
    const long t = seconds > 0 ? long(seconds) : 0;
    return std::to_string(t / 3600) + ":" + std::to_string((t % 3600) / 60);
}

void 设置之游戏时间::OnEnable() {
    // Settled before the total is read below.
    if (AchievementManager* a = AchievementManager::Instance.get()) a->结算游戏时间();
    if (Text* t = 游戏时间.get()) t->text = Format(PlayerDataUtility::游戏总时间());
}

}  // namespace ff
