#pragma once
/// A trigger area of the level that reminds the player, once per scene, of awards waiting to be
/// claimed: the first time the player enters it, a prompt offers to open the awards page.
#include <functional>

#include "platform/core/Component.h"

namespace ff {

class 奖励检测 : public Component {
public:
    /// Opens the menu on its awards page (`MyMenu.OnClickButtonIndex(2)`); set by the game.
    static inline std::function<void()> OpenAwardsPage;

    bool 已检测() const { return 已经奖励检测; }
    void OnTriggerEnter2D(Collider2D& other) override;

private:
    bool 已经奖励检测 = false;
};

}  // namespace ff
