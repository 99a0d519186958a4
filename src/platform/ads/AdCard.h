#pragma once
/// The view of the demo advertisement card: shows the countdown of the provider in use and turns
/// the close button into `DemoAdsProvider::Close`. It holds no state of its own, so a card built
/// again in another scene shows the same countdown.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace ff {

class Button;
class DemoAdsProvider;
class Entity;
class Text;

class AdCard : public Component {
public:
    Ref<Text> countdownText;
    Ref<Button> closeButton;
    /// Shown on rewarded cards while the countdown runs.
    Ref<Entity> waitLabel;
    /// Shown on rewarded cards once it ran out.
    Ref<Entity> doneLabel;

    void Start() override;
    void Update() override;

    /// The demo provider the card stands for, or null when another provider is in use.
    DemoAdsProvider* provider() const;

private:
    void Refresh();
    int shownSeconds_ = -1;
};

}  // namespace ff
