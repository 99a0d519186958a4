/*
 * Builds a prompt out of template clones, pauses the game while it shows, and lets code click its
 * buttons. 显示消息 clears the previous prompt's buttons, shows the box, and hangs up to three
 * listeners on each new button, added in the order trace, action, close. ButtonTexts and
 * PressButton both go through Buttons, so position i in the one is index i in the other. The root
 * entity's active flag is what tells whether a prompt is open.
 */
#include "interface/消息框多按钮.h"

#include "interface/PanelStack.h"
#include "platform/ads/Ads.h"
#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/templates/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace ff {

void 消息框多按钮::Awake() {
    // The reference is set before the box hides itself, so callers can find the hidden box and
    // open it.
    Instance = this;
    entity()->SetActive(false);
}

bool 消息框多按钮::IsOpen() const { return entity() && entity()->activeSelf(); }

void 消息框多按钮::关闭() {
    engine().time().timeScale = 1.f;
    entity()->SetActive(false);
    PanelStack::Remove(*this);
}

void 消息框多按钮::显示消息(const std::string& content, const std::vector<std::string>& 按钮文字,
                            const std::vector<std::function<void()>>& 按钮行为, bool 是否添加关闭行为) {
    if (IsOpen()) return;
    engine().time().timeScale = 0.f;

    if (Entity* parent = 按钮父物体.get()) {
        for (int i = 0; i < parent->ChildCount(); ++i) {
            Entity* child = parent->Child(i);
            if (!child->GetComponent<Button>()) continue;
            child->SetActive(false);  // gone from view and from PressButton at once
            scene()->Destroy(child);
        }
    }

    entity()->SetActive(true);
    if (消息) 消息->text = content;
    // A choice wants an answer: Escape does not dismiss it (nor open the menu behind it).
    PanelStack::Push(*this, {{}, true, true, {}});

    Ref<消息框多按钮> self(this);
    auto& templates = engine().Service<Templates>();
    for (size_t i = 0; i < 按钮文字.size(); ++i) {
        const Template* blueprint = 按钮Blueprint.Get(templates);
        Entity* clone = blueprint && 按钮父物体 ? templates.Instantiate(*blueprint, 按钮父物体.get()) : nullptr;
        Button* button = clone ? clone->GetComponent<Button>() : nullptr;
        // With three texts and two actions, i = 2 lands here: the clone stays but gets no
        // listener, so PressButton refuses it. An empty function within range is different: its
        // button is labelled, traced and, if asked, closes the box.
        if (!button || i >= 按钮行为.size()) {
            Log::Print("显示有误");
            continue;
        }
        std::string label = 按钮文字[i];
        std::function<void()> action = 按钮行为[i];
        button->onClick.AddListener(
            [this, content, label] {
                engine().trace().Write("prompt_answered", {{"message", content}, {"button", label}});
            },
            this);
        // The action runs while the box is still open, so a prompt that it asks for itself is
        // dropped.
        if (action) button->onClick.AddListener(action);
        if (是否添加关闭行为)
            button->onClick.AddListener([self] {
                if (self) self->关闭();
            });
        if (Text* t = clone->GetComponentInChildren<Text>(true)) t->text = label;
    }
    engine().trace().Write("prompt_shown", {{"message", content}, {"buttons", 按钮文字}});
}

std::vector<Button*> 消息框多按钮::Buttons() const {
    std::vector<Button*> out;
    Entity* parent = 按钮父物体.get();
    if (!parent) return out;
    for (int i = 0; i < parent->ChildCount(); ++i) {
        Entity* child = parent->Child(i);
        // Old buttons can still hang under the parent while their destruction is pending; they
        // must not take up an index.
        if (child->IsDestroying() || !child->activeSelf()) continue;
        if (auto* b = child->GetComponent<Button>()) out.push_back(b);
    }
    return out;
}

std::string 消息框多按钮::TextOf(const Button& b) {
    Text* t = b.entity()->GetComponentInChildren<Text>(true);
    return t ? t->text : std::string();
}

std::string 消息框多按钮::Message() const { return IsOpen() && 消息 ? 消息->text : std::string(); }

std::vector<std::string> 消息框多按钮::ButtonTexts() const {
    std::vector<std::string> out;
    if (!IsOpen()) return out;
    for (Button* b : Buttons()) out.push_back(TextOf(*b));
    return out;
}

bool 消息框多按钮::PressButton(int index) {
    if (!IsOpen()) return false;
    // An advertisement covers the box: a player cannot reach its buttons.
    if (Ads* ads = engine().FindService<Ads>(); ads && ads->Showing()) return false;
    auto buttons = Buttons();
    if (index < 0 || index >= int(buttons.size())) return false;
    Button* b = buttons[size_t(index)];
    if (!b->IsInteractable() || b->onClick.ListenerCount() == 0) return false;
    // The click may close the box or start a scene load, so the button is not touched afterwards.
    b->onClick.Invoke();
    return true;
}

}  // namespace ff
