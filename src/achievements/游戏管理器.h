#pragma once
/// The game manager: ties the play-time total to the app's life (settled whenever the app goes
/// to the background, loses focus or quits, so time played is never lost) and carries the run's
/// revive count. A single component of the game scene, reached through `Instance`; it and the
/// scene clock start from 0 together at every load of the game scene.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace ff {

class 游戏管理器 : public Component {
public:
    static inline Ref<游戏管理器> Instance;

    /// The scene clock (seconds) at the last settlement.
    float 本次已结算游戏时间() const { return 本次已结算游戏时间_; }
    void 本次已结算游戏时间(float seconds) { 本次已结算游戏时间_ = seconds; }
    /// Advertisement revives used in this run.
    int 复活次数 = 0;

    void Awake() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;

private:
    static void Settle();
    float 本次已结算游戏时间_ = 0.f;
};

}  // namespace ff
