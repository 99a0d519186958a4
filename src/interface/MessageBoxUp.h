#pragma once
/// The banner at the top of the screen: it slides into view, shows one line for `showTime`
/// seconds and slides away; lines that arrive meanwhile wait in a queue and follow in arrival
/// order, none dropped. Slides and the hold run on real time, so the banner keeps going while a
/// modal box pauses the game. The component sits on the banner's own RectTransform, whose
/// anchored y it slides; the text widget belongs to a child.
#include <deque>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/StateMachine.h"
#include "platform/core/Timers.h"
#include "platform/core/Tween.h"

namespace ff {

class Text;
class RectTransform;

class MessageBoxUp : public Component {
public:
    enum class States { Hide = 0, Show = 1 };

    static inline Ref<MessageBoxUp> Instance;

    Ref<Text> messageText;
    float hidePosY = 0.f;
    float showPosY = 0.f;
    /// Slide speed, interface units per second.
    float speed = 400.f;
    /// Seconds a line stays in view (real time).
    float showTime = 2.f;
    std::deque<std::string> 待显示消息;
    /// True once the banner has finished sliding away.
    bool hideOver = false;

    void ShowText(const std::string& content);
    States state() const { return fsm_.State(); }

    void Awake() override;
    void OnDestroy() override;

private:
    void Hide_Enter();
    void Show_Enter();
    void Slide(float toY, Ease ease, std::function<void()> done);
    RectTransform* Banner() const;

    StateMachine<States> fsm_{this};
    Tween slide_;
    TimerId holdTimer_ = 0;
};

}  // namespace ff
