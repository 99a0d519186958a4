/*
 * Passes requests on to the engine's Ads service, which Start initialises; Awake stores this
 * object in Instance, and the rewarded ad's callback is moved straight through.
 */
#include "interface/广告管理器.h"

#include "platform/ads/Ads.h"

namespace ff {

void 广告管理器::Awake() { Instance = this; }

void 广告管理器::Start() { engine().Service<Ads>().Initialise(); }

bool 广告管理器::激励广告可用() { return engine().Service<Ads>().RewardedAvailable(); }

void 广告管理器::显示激励广告(std::function<void(bool)> 完成回调) {
    engine().Service<Ads>().ShowRewarded(std::move(完成回调));
}

bool 广告管理器::插页广告可用() { return engine().Service<Ads>().InterstitialAvailable(); }

void 广告管理器::显示插页广告() { engine().Service<Ads>().ShowInterstitial(); }

}  // namespace ff
