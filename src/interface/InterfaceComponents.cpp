/*
 * Tells the component registry which interface component types exist and which of their members a
 * template may set. Each Add ties a type to a string name, and the Field calls chained to it tie
 * further strings to pointers to members. No component is created here; the function only fills
 * the registry it is given. The strings are separate from the C++ names, so a renamed member keeps
 * working in templates only while its string stays as it is.
 */
#include "interface/InterfaceComponents.h"

#include "interface/HintMessageBox.h"
#include "interface/KeyBindingsPage.h"
#include "interface/MessageBox.h"
#include "interface/MessageBoxUp.h"
#include "interface/MessageTextContainer.h"
#include "interface/MessageTimer.h"
#include "interface/MyLoading.h"
#include "interface/PanelCloseButton.h"
#include "interface/PanelNavigator.h"
#include "interface/广告管理器.h"
#include "interface/设置重生.h"
#include "interface/消息框多按钮.h"
#include "platform/templates/ComponentRegistry.h"
#include "platform/templates/TemplateRef.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Text.h"

namespace ff {

void RegisterInterfaceComponents(ComponentRegistry& reg) {
    // The waiting queue and hideOver are not registered: the banner changes them itself while it
    // runs.
    reg.Add<MessageBoxUp>("MessageBoxUp")
        .Field("messageText", &MessageBoxUp::messageText)
        .Field("hidePosY", &MessageBoxUp::hidePosY)
        .Field("showPosY", &MessageBoxUp::showPosY)
        .Field("speed", &MessageBoxUp::speed)
        .Field("showTime", &MessageBoxUp::showTime);
    reg.Add<广告管理器>("广告管理器");
    reg.Add<设置重生>("设置重生");
    reg.Add<PanelNavigator>("PanelNavigator");
    reg.Add<KeyBindingsPage>("KeyBindingsPage")
        .Field("rowBlueprint", &KeyBindingsPage::rowBlueprint)
        .Field("rowParent", &KeyBindingsPage::rowParent)
        .Field("messageText", &KeyBindingsPage::messageText)
        .Field("resetButton", &KeyBindingsPage::resetButton);
    reg.Add<消息框多按钮>("消息框多按钮")
        .Field("消息", &消息框多按钮::消息)
        .Field("按钮Blueprint", &消息框多按钮::按钮Blueprint)
        .Field("按钮父物体", &消息框多按钮::按钮父物体);
    reg.Add<HintMessageBox>("HintMessageBox")
        .Field("showText", &HintMessageBox::showText)
        .Field("buttonText", &HintMessageBox::buttonText)
        .Field("button", &HintMessageBox::button);
    // isShowing and timer are not in the list, since the box sets them while it runs. A member
    // without a Field call keeps its C++ initialiser until code changes it.
    reg.Add<MessageBox>("MessageBox")
        .Field("bg", &MessageBox::bg)
        .Field("text", &MessageBox::text)
        .Field("scrollbar", &MessageBox::scrollbar)
        .Field("scrollBarImage", &MessageBox::scrollBarImage)
        .Field("SlidingArea", &MessageBox::SlidingArea)
        .Field("fadeTime", &MessageBox::fadeTime)
        .Field("hideAfterLastMessageTime", &MessageBox::hideAfterLastMessageTime)
        .Field("remainCharaters", &MessageBox::remainCharaters)
        .Field("toggleButton", &MessageBox::toggleButton);
    reg.Add<MessageTextContainer>("MessageTextContainer").Field("space", &MessageTextContainer::space);
    // The type is nested in MessageTimer, but its registered name is the bare MessageTimerManager,
    // without the outer class.
    reg.Add<MessageTimer::MessageTimerManager>("MessageTimerManager");
    reg.Add<MyLoading>("MyLoading")
        .Field("LoadingText", &MyLoading::LoadingText)
        .Field("progressBar", &MyLoading::progressBar)
        .Field("SceneName", &MyLoading::SceneName);
    reg.Add<PanelCloseButton>("PanelCloseButton").Field("panel", &PanelCloseButton::panel);
}

}  // namespace ff
