/*
 * Builds the title screen in code and moves the scene from title to play. Awake builds the whole
 * panel hidden, then either leaves it hidden or shows it, turns player input off and registers on
 * the PanelStack; 点击 reverses those steps and notes the time. The controls overlay is a child of
 * the panel with a stack entry of its own, keyed by its RectTransform, while the title's entry is
 * keyed by this component.
 */
#include "menus/主菜单.h"

#include "foundation/LanguageText.h"
#include "interface/PanelStack.h"
#include "menus/MenuSettings.h"
#include "menus/MenuText.h"
#include "menus/MenuWidgets.h"
#include "menus/MyMenu.h"
#include "menus/箭头指示.h"
#include "menus/IconUI.h"
#include "platform/character/InputManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/core/HostPlatform.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace ff {

namespace {

using W = MenuWidgets;

// Rows are 70 apart and buttons 60 high, so row 2 sits at 300 + 140 = 440 and neighbours keep a
// gap of 10.
Button* TitleButton(Entity* parent, const char* name, int row, const char* key, std::function<void()> action) {
    Entity* e = W::Box(parent, name, {0.5f, 0}, {0, 300.f + 70.f * float(row)}, {280, 60});
    e->GetComponent<RectTransform>()->pivot = {0.5f, 0};
    Button* b = W::MakeButton(e, key, std::move(action), 26);
    if (Text* t = W::ButtonText(*b)) t->entity()->AddComponent<LanguageText>();
    // Every title button clicks.
    auto* icon = e->AddComponent<IconUI>();
    icon->clickSound = AudioClipRef(std::string("Audio/Click"));
    b->onClick.AddListener([icon] { icon->PlayClickSound(); }, icon);
    return b;
}

}  // namespace

void 主菜单::Awake() {
    Instance = this;
    // `skipNext` is used up here, so it covers a single load, while `openAtStart` is only read.
    const bool skip = skipNext || MyMenu::openAtStart >= 0;
    skipNext = false;
    // Building comes before the skip test, so the panel and start button exist even when the title
    // is skipped; then the panel stays hidden and `startedAt_` stays 0.
    Build();
    if (skip) return;
    panel->SetActive(true);
    for (auto& e : 隐藏UI元素)
        if (e) e->SetActive(false);
    if (摇杆) 摇杆->alpha = 0;
    if (装备按钮) 装备按钮->alpha = 0;
    SetPlayerInput(false);
    PanelStack::Push(*this, {{}, true, false, [self = Ref<主菜单>(this)] { return self && self->IsOpen(); }});
    engine().trace().Write("title_shown", {});
}

void 主菜单::OnDestroy() {
    // Clears the reference only if it still points here, so an instance that has registered since
    // keeps its place.
    if (Instance.get() == this) Instance.reset();
}

bool 主菜单::IsOpen() const { return panel && panel->activeSelf(); }

void 主菜单::SetPlayerInput(bool on) {
    for (InputManager* im : scene()->FindObjectsOfType<InputManager>(true)) im->inputDetectionActive = on;
}

void 主菜单::点击() {
    for (auto& e : 隐藏UI元素)
        if (e) e->SetActive(true);
    if (装备按钮) 装备按钮->alpha = 0.7f;
    if (摇杆) 摇杆->alpha = 0.55f;
    // Closes the overlay while the title is going away; otherwise its stack entry would outlive
    // the title.
    ShowControls(false);
    if (panel) panel->SetActive(false);
    SetPlayerInput(true);
    PanelStack::Remove(*this);
    startedAt_ = time().timeSinceLevelLoad;
    engine().trace().Write("title_start", {});
}

bool 主菜单::PressStart() {
    if (!IsOpen() || !start_ || !start_->IsInteractable()) return false;
    // Invoking the event runs all its listeners, so the click sound and the arrow's hiding happen
    // along with 点击.
    start_->onClick.Invoke();
    return true;
}

void 主菜单::ShowControls(bool on) {
    Entity* c = controls_.get();
    // Asking for the state it already has does nothing, which keeps each push matched by one
    // removal.
    if (!c || c->activeSelf() == on) return;
    c->SetActive(on);
    if (!on) {
        PanelStack::Remove(*c->GetComponent<RectTransform>());
        return;
    }
    Ref<主菜单> self(this);
    PanelStack::Push(*c->GetComponent<RectTransform>(), {[self] {
                                                             if (self) self->ShowControls(false);
                                                         },
                                                         true, false, {}});
}

std::string 主菜单::LastRunText() const {
    MenuSettings::RunResult r;
    if (!MenuSettings::LastRun(engine(), r)) return {};
    return MenuText::Get("上次冒险") + "  " + MenuText::With("到达第xxx层", std::to_string(r.floor)) + "  " +
           MenuSettings::Duration(r.seconds) + "  " + MenuText::With("击杀xxx", std::to_string(r.kills)) + "  " +
           MenuText::With("金币xxx", std::to_string(r.coins));
}

// Only the last-run line needs this, since it is joined from several texts and numbers; the button
// labels carry LanguageText.
void 主菜单::RefreshTexts() {
    if (Text* t = lastRun_.get()) t->text = LastRunText();
}

void 主菜单::Build() {
    Entity* p = W::Node(entity(), "Panel", {0, 0}, {1, 1});
    panel = p;
    p->SetActive(false);  // built hidden: the widgets wake once shown, with every field set
    auto* back = p->AddComponent<Image>();
    back->color = {0.118f, 0.078f, 0.11f, 0.94f};

    // The picture covers 30 to 300, ending where the first button row begins, and takes no clicks.
    Entity* art = W::Box(p, "Art", {0.5f, 0}, {0, 30}, {540, 270});
    art->GetComponent<RectTransform>()->pivot = {0.5f, 0};
    auto* img = art->AddComponent<Image>();
    img->spriteName = "UI/Interface/Interface:title";
    img->preserveAspect = true;
    img->raycastTarget = false;

    // The button actions hold this reference and test it, so a press after the component is gone
    // does nothing.
    Ref<主菜单> self(this);
    start_ = TitleButton(p, "Start", 0, "菜单开始游戏", [self] {
        if (self) self->点击();
    });
    TitleButton(p, "Settings", 1, "设置", [] {
        if (MyMenu* m = MyMenu::Instance.get()) m->Open(MyMenu::kSettings);
    });
    // Rows are handed out as buttons are added, so a missing one leaves no gap: with achievements
    // the controls get row 3, without them row 2.
    int row = 2;
    if (MyMenu::HasTemplate(engine(), MyMenu::kAchievementPage))
        TitleButton(p, "Achievements", row++, "成就", [] {
            if (MyMenu* m = MyMenu::Instance.get()) m->Open(MyMenu::kAchievements);
        });
    TitleButton(p, "Controls", row++, "操作说明", [self] {
        if (self) self->OpenControls();
    });
    // A phone has no quitting, nor has a browser tab (the page is closed instead).
    if (host_platform::kQuitsFromItsMenu)
        TitleButton(p, "Quit", row++, "菜单退出游戏", [self] {
            if (self) self->engine().RequestQuit();
        });

    // The first launch points at the start button.
    Entity* arrow = W::Box(p, "Arrow", {0.5f, 0}, {-180, 300}, {60, 60});
    W::Label(arrow, "▶", 40, W::kGold, TextAnchor::MiddleCenter);
    auto* hint = arrow->AddComponent<箭头指示>();
    // A second listener on the start button: pressing it also puts the arrow away.
    start_->onClick.AddListener([hint] { hint->DeActiveEntity(); }, hint);

    Entity* last = W::Box(p, "LastRun", {0.5f, 1}, {0, -26}, {1100, 40});
    lastRun_ = W::Label(last, LastRunText(), 24, W::kGold, TextAnchor::MiddleCenter);

    Entity* c = W::Node(p, "ControlsOverlay", {0, 0}, {1, 1});
    W::Dim(c, 0.7f);
    Entity* box = W::Box(c, "Box", {0.5f, 0.5f}, {0, 0}, {760, 520});
    W::Panel(box);
    Entity* heading = W::Box(box, "Heading", {0.5f, 0}, {0, 24}, {600, 44});
    heading->GetComponent<RectTransform>()->pivot = {0.5f, 0};
    W::Label(heading, "操作说明", 30, W::kGold)->entity()->AddComponent<LanguageText>();
    Entity* body = W::Node(box, "Body", {0, 0}, {1, 1}, {-80, -170}, {0, 10});
    W::Label(body, "操作说明内容", 23, W::kCream, TextAnchor::UpperLeft)->entity()->AddComponent<LanguageText>();
    Entity* close = W::Box(box, "Close", {0.5f, 1}, {0, -24}, {200, 58});
    close->GetComponent<RectTransform>()->pivot = {0.5f, 1};
    Button* cb = W::MakeButton(close, "关闭", [self] {
        if (self) self->ShowControls(false);
    });
    if (Text* t = W::ButtonText(*cb)) t->entity()->AddComponent<LanguageText>();
    controls_ = c;
    // Starts closed, so the first ShowControls(true) sees a change and pushes the stack entry.
    c->SetActive(false);
}

}  // namespace ff
