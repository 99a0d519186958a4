#pragma once
/// The ads gateway: whether a rewarded advertisement can be shown, and showing one with a
/// completion callback told whether it was watched to the end. The desktop build has no ads
/// service, so none is ever available and a request completes at once, not watched. A single
/// component of the game scene, reached through `Instance`.
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace ff {

class 广告管理器 : public Component {
public:
    static inline Ref<广告管理器> Instance;

    /// Virtual so that an ads service (and a test's stand-in) can take the gateway's place.
    virtual bool 激励广告可用();
    /// Shows a rewarded advertisement; `完成回调(完成)` runs once, with true when it was watched.
    virtual void 显示激励广告(std::function<void(bool)> 完成回调);

    void Awake() override;
};

}  // namespace ff
