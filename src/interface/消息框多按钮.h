#pragma once
/// The modal prompt: a message and one button per choice. While it is open the game is paused
/// (time scale 0); its close step sets the time scale back to exactly 1 and hides the box. A
/// prompt asked for while one is open is dropped, not queued. The component sits on the box's
/// root entity, which is the box's visibility: callers that hide that entity close it too.
/// Buttons are clones of `按钮Blueprint` under `按钮父物体`, owned by the scene like any entity.
///
/// Every prompt shown and every button pressed goes to the trace ("prompt_shown",
/// "prompt_answered"), and code can press a button (`PressButton`), so the autoplay pilot and the
/// tests answer prompts the way a player does.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/templates/TemplateRef.h"

namespace ff {

class Text;
class Button;
class Entity;

class 消息框多按钮 : public Component {
public:
    static inline Ref<消息框多按钮> Instance;

    /// The message.
    Ref<Text> 消息;
    /// A button with a text widget below it.
    TemplateRef 按钮Blueprint;
    /// Where the buttons go.
    Ref<Entity> 按钮父物体;

    /// Opens the prompt with a button per text, the i-th running the i-th action; with
    /// `是否添加关闭行为` every button closes the box after its action. A button without an
    /// action keeps the template's text, does nothing and is logged ("显示有误").
    void 显示消息(const std::string& content, const std::vector<std::string>& 按钮文字,
                  const std::vector<std::function<void()>>& 按钮行为, bool 是否添加关闭行为);
    /// The close step: time scale back to 1, box hidden.
    void 关闭();

    bool IsOpen() const;
    /// The open prompt's message ("" when closed).
    std::string Message() const;
    /// The open prompt's button texts, in order (empty when closed).
    std::vector<std::string> ButtonTexts() const;
    /// Clicks the i-th button as a player would; false when the box is closed, an advertisement
    /// covers it, or there is no such working button.
    bool PressButton(int index);

    void Awake() override;

private:
    std::vector<Button*> Buttons() const;
    static std::string TextOf(const Button& b);
};

}  // namespace ff
