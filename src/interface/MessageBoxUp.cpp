/*
 * Runs the banner as two states, Hide and Show, whose entry actions each start a slide. The end of
 * a slide drives the next step: after Show a hold timer switches back to Hide, and after Hide the
 * next queued line is shown.
 */
#include "interface/MessageBoxUp.h"

#include "platform/core/Entity.h"
#include "platform/core/Scene.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace ff {

void MessageBoxUp::Awake() {
    Instance = this;
    fsm_.Configure(States::Hide).Enter([this] { Hide_Enter(); });
    fsm_.Configure(States::Show).Enter([this] { Show_Enter(); });
    fsm_.ChangeState(States::Hide);
}

void MessageBoxUp::OnDestroy() {
    slide_.Kill();
    if (Scene* s = scene()) s->timers().Cancel(holdTimer_);
}

RectTransform* MessageBoxUp::Banner() const { return GetComponent<RectTransform>(); }

void MessageBoxUp::Slide(float toY, Ease ease, std::function<void()> done) {
    slide_.Kill();
    Ref<RectTransform> banner(Banner());
    // Without a RectTransform the step completes at once, so the queue still moves on.
    if (!banner) {
        done();
        return;
    }
    slide_ = scene()->tweens()
                 .To([banner] { return banner ? banner->anchoredPosition.y : 0.f; },
                     [banner](float y) {
                         if (banner) banner->anchoredPosition.y = y;
                     },
                     toY, speed, this)
                 .SetSpeedBased()
                 .SetEase(ease)
                 .SetUpdate(true)
                 .OnComplete(std::move(done));
}

void MessageBoxUp::Hide_Enter() {
    Slide(hidePosY, Ease::OutSine, [this] {
        // Set before ShowText is called, which would otherwise put the line back at the end of the
        // queue.
        hideOver = true;
        if (!待显示消息.empty()) {
            std::string next = std::move(待显示消息.front());
            待显示消息.pop_front();
            ShowText(next);
        }
    });
}

void MessageBoxUp::Show_Enter() {
    hideOver = false;
    Slide(showPosY, Ease::InSine, [this] {
        holdTimer_ = scene()->timers().After(showTime, [this] { fsm_.ChangeState(States::Hide); }, true, this);
    });
}

void MessageBoxUp::ShowText(const std::string& content) {
    // The Show state covers the slide in and the hold, and hideOver the slide out, so a line on
    // view is not replaced midway.
    if (fsm_.State() == States::Show || !hideOver) {
        待显示消息.push_back(content);
        return;
    }
    if (messageText) messageText->text = content;
    fsm_.ChangeState(States::Show);
}

}  // namespace ff
