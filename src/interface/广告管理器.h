#pragma once
/// The ads gateway: the game's one door to advertising. It forwards the four operations to the
/// engine's `Ads` service, whose provider the app chooses (none on desktop, the demo card with
/// `--ads demo` or the setting "广告演示"), and initialises that provider when the game scene
/// starts. A rewarded request's completion runs exactly once, told whether the video was watched
/// to the end. A single component of the game scene, reached through `Instance`.
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace ff {

class 广告管理器 : public Component {
public:
    static inline Ref<广告管理器> Instance;

    /// Virtual so that a test's stand-in can take the gateway's place.
    virtual bool 激励广告可用();
    /// Shows a rewarded advertisement; `完成回调(完成)` runs once, with true when it was watched.
    virtual void 显示激励广告(std::function<void(bool)> 完成回调);
    virtual bool 插页广告可用();
    /// Shows an interstitial; nothing waits for it.
    virtual void 显示插页广告();

    void Awake() override;
    void Start() override;
};

}  // namespace ff
