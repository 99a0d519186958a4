#include "interface/MyLoading.h"

#include "foundation/PlayerDataUtility.h"
#include "platform/core/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace ff {

void MyLoading::Start() {
    if (progressBar) progressBar->fillAmount = 0.f;
    StartRoutine(Load());
}

void MyLoading::Update() {
    if (load_ && progressBar) progressBar->fillAmount = load_->progress;
}

Routine MyLoading::Load() {
    PlayerDataUtility::游戏开启次数(PlayerDataUtility::游戏开启次数() + 1);
    co_await NextFrame();
    load_ = engine().scenes().LoadSceneAsync(SceneName);
    int dots = 1;
    // The routine ends with this scene, when the loaded one replaces it.
    for (;;) {
        if (LoadingText) LoadingText->text = "Loading" + std::string(size_t(dots), '.');
        dots = dots >= 3 ? 1 : dots + 1;
        // Real time: a pause left over from the run before cannot stop the screen.
        co_await WaitRealSeconds(kDotStep);
    }
}

}  // namespace ff
