#pragma once
/// The restart button of the settings: asks whether to give up the run; on yes it shows an
/// interstitial, settles the play time (so the abandoned run's time still counts) and loads the
/// start scene; on no the prompt closes and the game goes on. `询问重生` is the same prompt for
/// callers without the button (the pause menu's restart).
#include <functional>

#include "platform/core/Component.h"

namespace ff {

class Engine;

class 设置重生 : public Component {
public:
    /// Settles the play time into the lifetime total; set where the achievements are known.
    static inline std::function<void()> 结算游戏时间;

    /// A button on the same entity runs 重生 when clicked.
    void Awake() override;
    /// The button's action.
    void 重生();
    /// Opens the restart prompt; does nothing without the prompt box (logged).
    static void 询问重生(Engine& engine);
    /// The confirm step: interstitial, play time settled, start scene asked for (it loads at the
    /// end of the frame).
    static void 确认重生(Engine& engine);
};

}  // namespace ff
