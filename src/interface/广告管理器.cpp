#include "interface/广告管理器.h"

namespace ff {

void 广告管理器::Awake() { Instance = this; }

bool 广告管理器::激励广告可用() { return false; }

void 广告管理器::显示激励广告(std::function<void(bool)> 完成回调) {
    if (完成回调) 完成回调(false);
}

}  // namespace ff
