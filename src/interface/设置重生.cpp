#include "interface/设置重生.h"

#include "foundation/LanguageDataManager.h"
#include "interface/广告管理器.h"
#include "interface/消息框多按钮.h"
#include "platform/ads/Ads.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"

namespace ff {

namespace {

std::string KeyText(const char* key) {
    if (LanguageDataManager* l = LanguageDataManager::Instance.get()) {
        std::string t = l->GetContent(key);
        if (!t.empty()) return t;
    }
    return key;
}

}  // namespace

void 设置重生::Awake() {
    if (auto* button = GetComponent<Button>()) button->onClick.AddListener([this] { 重生(); }, this);
}

void 设置重生::重生() { 询问重生(engine()); }

void 设置重生::询问重生(Engine& engine) {
    消息框多按钮* box = 消息框多按钮::Instance.get();
    if (!box) {
        Log::Warning("restart asked for, but the scene has no prompt box (消息框多按钮)");
        return;
    }
    Engine* e = &engine;
    box->显示消息(KeyText("设置重生消息"), {KeyText("设置重生确定"), KeyText("设置重生取消")},
                  {[e] { 确认重生(*e); }, [] {}}, true);
}

void 设置重生::确认重生(Engine& engine) {
    // The ad is not waited for: it shows over whatever comes next.
    if (广告管理器* ads = 广告管理器::Instance.get())
        ads->显示插页广告();
    else
        engine.Service<Ads>().ShowInterstitial();
    if (结算游戏时间) 结算游戏时间();
    engine.trace().Write("restart");
    // The clock is the engine's, not the scene's: the start scene must not begin paused, even
    // when the load happens before the prompt's own close step runs.
    engine.time().timeScale = 1.f;
    engine.scenes().LoadScene(0);
}

}  // namespace ff
