#include "interface/HintMessageBox.h"

#include "interface/PanelStack.h"
#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace ff {

void HintMessageBox::Awake() {
    Instance = this;
    entity()->SetActive(false);
}

void HintMessageBox::OnEnable() { engine().time().timeScale = 0.f; }

bool HintMessageBox::IsOpen() const { return entity() && entity()->activeSelf(); }

void HintMessageBox::Close() {
    entity()->SetActive(false);
    engine().time().timeScale = 1.f;
    PanelStack::Remove(*this);
}

void HintMessageBox::Show(const std::string& message, const std::string& buttonContent, std::function<void()> action) {
    entity()->SetActive(true);
    engine().time().timeScale = 0.f;
    if (showText) showText->text = message;
    if (buttonText) buttonText->text = buttonContent;
    // Escape acknowledges the hint as its one button would.
    Ref<HintMessageBox> box(this);
    ++shown_;
    PanelStack::Push(*this, {[box] {
                                 if (!box) return;
                                 const int shown = box->shown_;
                                 if (box->button) box->button->onClick.Invoke();
                                 // An action that showed the next hint keeps it; one that left this one open is closed.
                                 if (box && box->IsOpen() && box->shown_ == shown) box->Close();
                             },
                             true, true, [box] { return box && box->IsOpen(); }});
    if (!button) return;
    engine().trace().Write("prompt_shown", {{"message", message}, {"buttons", {buttonContent}}});
    // A hint shown from the button's own action replaces the handlers while they run: the new
    // ones wait for the next click.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener(
        [this, message, buttonContent] {
            engine().trace().Write("prompt_answered", {{"message", message}, {"button", buttonContent}});
        },
        this);
    if (action) {
        button->onClick.AddListener(std::move(action));
    } else {
        Ref<HintMessageBox> self(this);
        button->onClick.AddListener([self] {
            if (self) self->Close();
        });
    }
}

}  // namespace ff
