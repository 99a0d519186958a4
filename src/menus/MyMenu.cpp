/*
 * Builds the pause menu in code and runs it. Awake calls Build, which makes a hidden panel with
 * its pages, tabs and side buttons; Open shows the panel, selects a tab and enters the menu in
 * PanelStack, and Close undoes this. OnClickButtonIndex switches pages and keeps the chosen one in
 * `nowIndex_`. The settings widgets act as soon as they change, through MenuSettings or components
 * of their own. Restart and the way to the title both end in StartOver, which loads scene 0.
 */
#include "menus/MyMenu.h"

#include <filesystem>

#include "combat/MyHealth.h"
#include "foundation/LanguageText.h"
#include "foundation/PlayerDataUtility.h"
#include "interface/PanelStack.h"
#include "interface/消息框多按钮.h"
#include "menus/MenuEquip.h"
#include "menus/MenuItemArmor.h"
#include "menus/MenuItemWeapon.h"
#include "menus/MenuSettings.h"
#include "menus/MenuText.h"
#include "menus/MenuWidgets.h"
#include "menus/主菜单.h"
#include "menus/视野设置.h"
#include "menus/设置之游戏时间.h"
#include "menus/音乐音量条.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/core/HostPlatform.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/render/Display.h"
#include "platform/templates/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "player/MenuSettingJoystick.h"
#include "player/MyGUIManager.h"
#include "world/WorldLinks.h"

namespace ff {

namespace {

using W = MenuWidgets;

// The tabs not chosen: greyed, their names still readable.
constexpr Color kTabGrey{0.62f, 0.6f, 0.62f, 1};
constexpr Color kTabTextGrey{0.93f, 0.9f, 0.88f, 1};

/// A label whose text is a language key, translated now and again when the language changes.
Text* Key(Entity* e, const std::string& key, int size, Color color = W::kCream,
          TextAnchor align = TextAnchor::MiddleLeft) {
    // The key is written as the text first, since LanguageText is handed nothing else to
    // translate.
    Text* t = W::Label(e, key, size, color, align);
    e->AddComponent<LanguageText>();
    return t;
}

Button* KeyButton(Entity* e, const std::string& key, std::function<void()> onClick, int size = 24) {
    Button* b = W::MakeButton(e, key, std::move(onClick), size);
    // The label sits on the button's child, so LanguageText goes there and not on the button.
    if (Text* t = W::ButtonText(*b)) t->entity()->AddComponent<LanguageText>();
    return b;
}

/// A row of the settings page: column 0 or 1, row r.
Entity* Row(Entity* page, const char* name, int column, int row) {
    // Cells are 360 by 56 at steps of 380 and 64, leaving gaps of 20 and 8: column 1, row 2 lies
    // at {380, 128}.
    return W::Box(page, name, {0, 0}, {float(column) * 380.f, float(row) * 64.f}, {360, 56});
}

}  // namespace

void MyMenu::FillPage(Entity& hosted) {
    // A hosted page fills the content rectangle beside the buttons.
    if (auto* rt = hosted.GetComponent<RectTransform>()) {
        // The placement the template came with is overwritten; anchors from 0 to 1 with no size
        // delta give exactly the parent's rectangle.
        rt->anchorMin = {0, 0};
        rt->anchorMax = {1, 1};
        rt->sizeDelta = {};
        rt->anchoredPosition = {};
        rt->pivot = {0.5f, 0.5f};
    }
}

bool MyMenu::HasTemplate(const Engine& engine, const std::string& path) {
    std::error_code ec;
    // `path` is relative to the assets folder and has no extension. With the error code, a failed
    // lookup reads as "not there" instead of throwing. A file that exists may still fail to load,
    // which BuildHosted handles.
    return std::filesystem::exists(std::filesystem::path(engine.config().assetsDir) / (path + ".json"), ec);
}

void MyMenu::Awake() {
    Instance = this;
    Build();
    if (panel) panel->SetActive(false);
}

void MyMenu::OnDestroy() {
    // Another menu may have taken `Instance` over by now; only the menu's own entry is cleared.
    if (Instance.get() == this) Instance.reset();
}

void MyMenu::Start() {
    if (openAtStart >= 0) {
        const int page = openAtStart;
        // The request is used up before the timer is set, which is why the page travels as a copy.
        openAtStart = -1;
        // A moment of play first, so that the starting weapon is in its slot.
        scene()->timers().After(0.3f, [this, page] { Open(page); }, false, this);
    }
}

// An open menu is in the panel stack, so the stack gets the button first and can close it through
// the callback given in Open. Only its answer that nothing was open leads to opening the menu.
void MyMenu::Update() {
    Input* input = engine().FindService<Input>();
    if (!input || !input->GetButtonDown("Pause")) return;
    // The topmost panel first; the menu only over plain play.
    if (PanelStack::OnEscape(engine()) == PanelStack::Escape::NothingOpen) Open(kSettings);
}

bool MyMenu::IsOpen() const { return panel && panel->activeSelf(); }

MyHealth* MyMenu::Player() {
    // Found on first use and kept; while the reference is empty the search is repeated. The result
    // is null without a tagged player or without its health.
    if (!playerHP)
        if (Entity* p = scene()->FindWithTag("Player")) playerHP = p->GetComponent<MyHealth>();
    return playerHP.get();
}

bool MyMenu::TabShown(int index) const {
    if (index < 0 || index >= int(buttons.size()) || !buttons[size_t(index)]) return false;
    // Build hides the tab of a page that does not exist and Open hides the equipment tab of a dead
    // player, so this test covers both.
    return buttons[size_t(index)]->entity()->activeSelf();
}

// On an open menu this only changes the page: no second stack entry and no second trace event.
void MyMenu::Open(int page) {
    if (!panel) return;
    if (!IsOpen()) {
        panel->SetActive(true);
        // Tab 0 comes first, so that a page shows even when the one asked for turns out to be
        // hidden.
        OnClickButtonIndex(0);
        // A dead player has no equipment to look at.
        if (buttons.size() > 1 && buttons[1]) {
            MyHealth* hp = Player();
            // Decided again at each opening, so the tab returns once the player lives. Without a
            // player it stays visible.
            buttons[1]->entity()->SetActive(!(hp && hp->currentHealth <= 0));
        }
        // The callbacks hold a Ref instead of `this`, so they do nothing once the menu is gone.
        Ref<MyMenu> self(this);
        PanelStack::Push(*this, {[self] {
                                     if (self) self->Close();
                                 },
                                 true, true, [self] { return self && self->IsOpen(); }});
        engine().trace().Write("menu_opened", {{"page", page}});
    }
    // Comes after the tab's visibility is settled: a dead player asking for page 1 stays on page
    // 0.
    if (TabShown(page)) OnClickButtonIndex(page);
}

void MyMenu::Close() {
    // Close is reached from the side buttons, the restart and the panel stack; a call on a closed
    // menu changes nothing.
    if (!IsOpen()) return;
    panel->SetActive(false);
    // Game time goes back to 1, not to the scale it had before the menu opened.
    engine().time().timeScale = 1.f;
    // Needed because the menu can also close through its own buttons, when the stack has not taken
    // the entry off.
    PanelStack::Remove(*this);
    engine().trace().Write("menu_closed", {});
}

void MyMenu::OnClickButtonIndex(int index) {
    // Choosing the current tab does nothing, not even the sound. A first selection therefore takes
    // effect only while `nowIndex_` holds some other value.
    if (index == nowIndex_) return;
    nowIndex_ = index;
    for (size_t i = 0; i < buttons.size(); ++i) {
        Button* b = buttons[i].get();
        if (!b) continue;
        const bool on = int(i) == index;
        if (auto* img = b->GetComponent<Image>()) img->color = on ? Color::White() : kTabGrey;
        if (Text* t = W::ButtonText(*b)) t->color = on ? W::kInk : kTabTextGrey;
    }
    for (auto& page : UIParts)
        if (page) page->SetActive(false);
    // All pages are off at this point, so an index without a page leaves the content empty.
    if (index >= 0 && index < int(UIParts.size()) && UIParts[size_t(index)]) UIParts[size_t(index)]->SetActive(true);
    // The key bindings page is not one of `UIParts`, so the loop above does not reach it.
    if (keyBindings_) keyBindings_->SetActive(false);
    PlayClickSound();
}

void MyMenu::OnToggleValueFixed(bool 固定) {
    Log::Print(固定 ? "固定" : "不固定");
    // Stored before the interface is told, because 摇杆设定 is passed no value.
    PlayerDataUtility::是否固定摇杆(固定);
    PlayClickSound();
    if (MyGUIManager* gui = MyGUIManager::MyInstance()) gui->摇杆设定();
}

void MyMenu::PlayClickSound() {
    // An empty name means silence, and the sound service is then not asked for.
    if (!clickSound.empty()) engine().Service<SoundManager>().PlaySound(clickSound, entity()->position());
}

void MyMenu::PlayAwardSound() {
    if (!awardSound.empty()) engine().Service<SoundManager>().PlaySound(awardSound, entity()->position());
}

void MyMenu::StartOver(Component& from, bool showTitle, const char* traceEvent) {
    // The flag is static and so outlives the scene that is about to go; true makes the next start
    // pass over the title.
    主菜单::skipNext = !showTitle;
    Engine& e = from.engine();
    e.time().timeScale = 1.f;  // the start scene's loading runs on game time
    // Play time is settled while the current scene still stands, before the load is scheduled.
    world_links::SettlePlayTime();
    if (traceEvent) e.trace().Write(traceEvent, {});
    Ref<Component> self(&from);
    // The load runs from a timer, not inside this call, so the click that led here can finish with
    // its scene in place. The Ref covers a component destroyed in between.
    from.scene()->timers().After(0.f, [self] {
        if (self) self->engine().scenes().LoadScene(0);
    }, true, &from);
}

void MyMenu::OnRestart() {
    // A function set here replaces the whole default path: neither the question nor Close nor
    // StartOver runs.
    if (Restart) {
        Restart();
        return;
    }
    消息框多按钮* box = 消息框多按钮::Instance.get();
    Ref<MyMenu> self(this);
    auto restart = [self] {
        if (!self) return;
        // The menu leaves the panel stack and game time runs again before the scene change is
        // scheduled.
        self->Close();
        StartOver(*self, false, "restart");
    };
    // With no message box to ask through, the restart happens at once.
    if (!box) {
        restart();
        return;
    }
    // Labels and actions pair by position: the first restarts, the second does nothing.
    box->显示消息(MenuText::Get("设置重生消息"), {MenuText::Get("设置重生确定"), MenuText::Get("设置重生取消")},
                  {restart, [] {}}, true);
}

void MyMenu::ToTitle() {
    Close();
    // Unlike the restart, this asks no question first.
    StartOver(*this, true, "to_title");
}

void MyMenu::SetLanguage(const std::string& tag) {
    // The switch comes before the refreshes below, which look their texts up in the language then
    // in force.
    MenuSettings::SetLanguage(engine(), tag);
    for (LanguageText* t : scene()->FindObjectsOfType<LanguageText>(true)) t->Refresh();
    // The title's own texts are refreshed by a separate call, and only when a title exists.
    if (主菜单* title = 主菜单::Instance.get()) title->RefreshTexts();
    ShowLanguageChoice();
    PlayClickSound();
    engine().trace().Write("language_changed", {{"language", tag}});
}

void MyMenu::ShowLanguageChoice() {
    // Compared with the language in force, not the stored tag, so a button is gold even when the
    // device's language decides. Button i must belong to `kLanguages[i]`.
    const auto current = PlayerDataUtility::当前语言();
    for (size_t i = 0; i < languageButtons_.size(); ++i)
        if (Button* b = languageButtons_[i].get())
            if (auto* img = b->GetComponent<Image>())
                img->color = PlayerDataUtility::LanguageOf(MenuSettings::kLanguages[i].tag) == current ? W::kGold
                                                                                                     : Color::White();
}

void MyMenu::Build() {
    Entity* root = entity();
    Entity* p = W::Node(root, "Panel", {0, 0}, {1, 1});
    panel = p;
    // Built hidden: the widgets wake once shown, with every field set.
    p->SetActive(false);
    W::Dim(p, 0.62f);
    // The frame spans 0.1 to 0.9 across and 0.08 to 0.92 in height, so 80 % by 84 % of the panel.
    Entity* frame = W::Node(p, "Frame", {0.1f, 0.08f}, {0.9f, 0.92f});
    W::Panel(frame);

    Entity* title = W::Box(frame, "Title", {0.5f, 0}, {0, -26}, {300, 56});
    title->GetComponent<RectTransform>()->pivot = {0.5f, 0};
    W::Panel(title, "UI/Interface/Interface:banner")->raycastTarget = false;
    Key(W::Node(title, "Text", {0, 0}, {1, 1}), "暂停", 26, W::kGold, TextAnchor::MiddleCenter);

    // Being 290 narrower and moved by -105, the content starts 40 from the left, level with the
    // first tab, and ends 250 before the right edge, which leaves room for the 190 wide side
    // buttons and 30 on both sides of them. In height, 154 less and moved by 41 gives a start at
    // 118, level with the first side button.
    Entity* content = W::Node(frame, "Content", {0, 0}, {1, 1}, {-290, -154}, {-105, 41});
    // The keys stand in the order of the page indices, since tab i opens page i.
    static constexpr const char* kTabKeys[kPageCount] = {"设置", "装备", "奖励", "成就"};
    // Sized before the pages are built, because they are then stored by index.
    UIParts.assign(kPageCount, {});
    buttons.assign(kPageCount, {});
    UIParts[kSettings] = BuildSettings(content);
    UIParts[kEquipment] = BuildEquipment(content);
    UIParts[kAwards] = BuildHosted(content, "Awards", kAwardPage);
    UIParts[kAchievements] = BuildHosted(content, "Achievements", kAchievementPage);
    int place = 0;  // the tabs of pages that exist stand side by side
    for (int i = 0; i < kPageCount; ++i) {
        // Place and index differ once a page is missing: without the awards, the achievements tab
        // keeps index 3 but takes place 2, at 40 + 194 * 2 = 428. The hidden tab shares that spot.
        Entity* tab = W::Box(frame, std::string("Tab") + std::to_string(i), {0, 0}, {40.f + 194.f * float(place), 44}, {180, 56});
        buttons[size_t(i)] = KeyButton(tab, kTabKeys[i], [this, i] { OnClickButtonIndex(i); });
        const bool exists = UIParts[size_t(i)].get() != nullptr;
        tab->SetActive(exists);
        place += exists ? 1 : 0;
    }

    struct Side {
        const char* name;
        const char* key;
        std::function<void()> action;
    };
    const Side side[] = {{"Resume", "返回游戏", [this] { Close(); }},
                         {"Restart", "设置重生确定", [this] { OnRestart(); }},
                         {"ToTitle", "回到标题", [this] { ToTitle(); }}};
    for (int i = 0; i < 3; ++i) {
        // The three buttons start at 118, 194 and 270, with gaps of 16 between them.
        Entity* b = W::Box(frame, side[i].name, {1, 0}, {-30, 118.f + 76.f * float(i)}, {190, 60});
        KeyButton(b, side[i].key, side[i].action);
    }
}

Entity* MyMenu::BuildSettings(Entity* content) {
    Entity* page = W::Node(content, "Settings", {0, 0}, {1, 1});

    // One component serves both volume rows, so it sits on the page and gets its sliders and icons
    // from the rows below.
    auto* bars = page->AddComponent<音乐音量条>();
    bars->音乐开 = bars->音效开 = "UI/Widgets:check";
    bars->音乐关 = bars->音效关 = "UI/Widgets:toggle_box";
    // `slider` and `icon` refer to the component's own members, so building a row also connects
    // it.
    auto volumeRow = [&](const char* name, const char* key, int row, Ref<Slider>& slider, Ref<Image>& icon) {
        Entity* r = Row(page, name, 0, row);
        Key(W::Box(r, "Label", {0, 0.5f}, {0, 0}, {110, 40}), key, 24);
        Entity* ic = W::Box(r, "Icon", {0, 0.5f}, {112, 0}, {32, 32});
        icon = ic->AddComponent<Image>();
        icon->raycastTarget = false;
        slider = W::MakeSlider(W::Box(r, "Slider", {1, 0.5f}, {0, 0}, {200, 44}));
    };
    volumeRow("Music", "音乐", 0, bars->musicSlider, bars->音乐Image);
    volumeRow("Sound", "音效", 1, bars->soundSlider, bars->音效Image);

    {
        Entity* r = Row(page, "View", 0, 2);
        Key(W::Box(r, "Label", {0, 0.5f}, {0, 0}, {140, 40}), "视野", 24);
        auto* view = r->AddComponent<视野设置>();
        view->视野Slider = W::MakeSlider(W::Box(r, "Slider", {1, 0.5f}, {0, 0}, {200, 44}));
    }
    {
        Entity* r = Row(page, "PlayTime", 0, 3);
        Key(W::Box(r, "Label", {0, 0.5f}, {0, 0}, {160, 40}), "游戏时间", 24);
        auto* time = r->AddComponent<设置之游戏时间>();
        time->游戏时间 = W::Label(W::Box(r, "Value", {1, 0.5f}, {0, 0}, {200, 40}), "0:0", 24, W::kGold,
                                  TextAnchor::MiddleRight);
    }
    // Row numbers are fixed, so leaving this row out does not move the others.
    if (host_platform::kSwitchesFullscreen) {
        Entity* r = Row(page, "Fullscreen", 0, 4);
        Toggle* t = W::MakeToggle(r, "全屏");
        if (Entity* label = r->Find("Text")) label->AddComponent<LanguageText>();
        // Shows the display's real state rather than the stored choice, and off when there is no
        // display service.
        t->SetIsOnWithoutNotify(engine().FindService<Display>() && engine().Service<Display>().fullscreen());
        t->onValueChanged.AddListener(
            [this](bool on) {
                MenuSettings::SetFullscreen(engine(), on);
                // The choice is stored in any case; without a window there is no display to
                // switch.
                if (!engine().config().headless) engine().Service<Display>().SetFullscreen(on);
                PlayClickSound();
            },
            t);
    }
    if (HasTemplate(engine(), kKeyBindingsPage)) {
        Entity* r = Row(page, "KeyBindings", 0, 5);
        KeyButton(r, "按键设置", [this] {
            // The page is made only after this button, so the handler reads the member at the time
            // of the click instead of capturing a pointer.
            if (!keyBindings_) return;
            for (auto& part : UIParts)
                if (part) part->SetActive(false);
            keyBindings_->SetActive(true);
            Ref<MyMenu> self(this);
            // The key page gets its own stack entry, keyed by its RectTransform, so going back
            // from it leads to the settings page and leaves the menu's entry in place.
            PanelStack::Push(*keyBindings_->GetComponent<RectTransform>(),
                             {[self] {
                                  if (!self) return;
                                  self->keyBindings_->SetActive(false);
                                  if (self->UIParts[kSettings]) self->UIParts[kSettings]->SetActive(true);
                              },
                              false, false, {}});
            PlayClickSound();
        });
        keyBindings_ = W::Node(content, "KeyBindings", {0, 0}, {1, 1});
        if (Entity* hosted = engine().Service<Templates>().Instantiate(kKeyBindingsPage, keyBindings_.get()))
            FillPage(*hosted);
        // Stays hidden until the row's button shows it.
        keyBindings_->SetActive(false);
    }

    // Right column: language, joystick, bullet screen.
    {
        Entity* r = Row(page, "Language", 1, 0);
        Key(W::Node(r, "Label", {0, 0}, {1, 1}), "语言", 24);
        Entity* choices = Row(page, "Languages", 1, 1);
        // Emptied first, so that positions match `kLanguages`, on which ShowLanguageChoice relies.
        languageButtons_.clear();
        for (int i = 0; i < 3; ++i) {
            const std::string tag = MenuSettings::kLanguages[i].tag;
            // Three buttons of 112 at steps of 120 end at 352, inside the 360 wide row.
            Entity* b = W::Box(choices, tag, {0, 0.5f}, {float(i) * 120.f, 0}, {112, 52});
            // The names are fixed texts without LanguageText, so they read the same in whichever
            // language is chosen.
            languageButtons_.push_back(W::MakeButton(b, MenuSettings::kLanguages[i].name, [this, tag] { SetLanguage(tag); }, 20));
        }
        ShowLanguageChoice();
    }
    {
        Entity* r = Row(page, "Joystick", 1, 2);
        Key(W::Box(r, "Label", {0, 0.5f}, {0, 0}, {104, 40}), "摇杆", 24);
        // The group ties the two toggles together, so that choosing one releases the other.
        auto* group = r->AddComponent<ToggleGroup>();
        Toggle* fixed = W::MakeToggle(W::Box(r, "Fixed", {0, 0.5f}, {104, 0}, {118, 44}), "固定");
        Toggle* floating = W::MakeToggle(W::Box(r, "Floating", {0, 0.5f}, {232, 0}, {150, 44}), "活动");
        for (Toggle* t : {fixed, floating}) {
            t->SetGroup(group);
            if (Entity* label = t->entity()->Find("Text")) label->AddComponent<LanguageText>();
        }
        auto* joystick = r->AddComponent<MenuSettingJoystick>();
        joystick->固定 = fixed;
        joystick->活动 = floating;
        // Within the group either choice changes `fixed`, so one listener gives one sound for each
        // change.
        fixed->onValueChanged.AddListener([this](bool) { PlayClickSound(); }, fixed);
    }
    {
        Entity* r = Row(page, "BulletScreen", 1, 3);
        Toggle* t = W::MakeToggle(r, "弹幕");
        if (Entity* label = r->Find("Text")) label->AddComponent<LanguageText>();
        // Set without notifying, so that building the page neither writes the setting nor clicks.
        t->SetIsOnWithoutNotify(MenuSettings::BulletScreen(engine()));
        t->onValueChanged.AddListener(
            [this](bool on) {
                MenuSettings::SetBulletScreen(engine(), on);
                PlayClickSound();
            },
            t);
    }
    {
        Entity* r = Row(page, "Density", 1, 4);
        Key(W::Box(r, "Label", {0, 0.5f}, {0, 0}, {190, 40}), "弹幕密度", 22);
        Slider* s = W::MakeSlider(W::Box(r, "Slider", {1, 0.5f}, {0, 0}, {170, 44}), MenuSettings::kMinDensity,
                                  MenuSettings::kMaxDensity);
        // Density keeps its result within the same limits the slider was given, so the value fits.
        s->SetValueWithoutNotify(MenuSettings::Density(engine()));
        s->onValueChanged.AddListener([this](float v) { MenuSettings::SetDensity(engine(), v); }, s);
    }
    return page;
}

Entity* MyMenu::BuildEquipment(Entity* content) {
    Entity* page = W::Node(content, "Equipment", {0, 0}, {1, 1});
    auto* equip = page->AddComponent<MenuEquip>();
    // The lines get a parent of their own with nothing else in it, because MenuItemWeapon takes
    // its slot from its place among the siblings. Any other child belongs elsewhere.
    Entity* weapons = W::Node(page, "Weapons", {0, 0}, {1, 1});
    static constexpr const char* kStatKeys[8] = {"攻击", "击退", "冷却", "后坐力", "子弹数", "弹速", "射程", "连发"};
    for (int i = 0; i < 3; ++i) {
        // Lines of 98 at steps of 106 end at 310, clear of the armour line at 324.
        Entity* line = W::Box(weapons, "Weapon" + std::to_string(i), {0, 0}, {0, float(i) * 106.f}, {734, 98});
        auto* item = line->AddComponent<MenuItemWeapon>();
        Entity* layout = W::Node(line, "Layout", {0, 0}, {1, 1});
        W::Panel(layout, "UI/Interface/Interface:frame")->raycastTarget = false;
        item->layout = layout;
        Entity* icon = W::Box(layout, "Icon", {0, 0.5f}, {14, 0}, {72, 72});
        item->weaponImage = icon->AddComponent<Image>();
        item->weaponImage->preserveAspect = true;
        item->weaponImage->raycastTarget = false;
        item->weaponNameText = W::Label(W::Box(layout, "Name", {0, 0}, {100, 8}, {260, 36}), "", 24, Color::White(),
                                        TextAnchor::MiddleLeft);
        item->countText = W::Label(W::Box(layout, "Count", {1, 0}, {-16, 8}, {120, 36}), "", 24, W::kGold,
                                   TextAnchor::MiddleRight);
        // Entry s here must belong to `kStatKeys[s]`, as the loop pairs label and value by
        // position.
        Ref<Text>* values[8] = {&item->attackText, &item->forceText, &item->coolDownText, &item->recoilText,
                                &item->bulletCountText, &item->bulletSpeedText, &item->distanceText, &item->comboText};
        for (int s = 0; s < 8; ++s) {
            // Four figures to a row: s = 5 is column 1 of row 1, at x = 256 and y = 70. Label and
            // value take 92 + 60 = 152 of the 156 step.
            const float x = 100.f + float(s % 4) * 156.f, y = 44.f + float(s / 4) * 26.f;
            Key(W::Box(layout, std::string("Stat") + std::to_string(s), {0, 0}, {x, y}, {92, 24}), kStatKeys[s], 17,
                W::kCream);
            *values[s] = W::Label(W::Box(layout, std::string("Value") + std::to_string(s), {0, 0}, {x + 92, y}, {60, 24}), "",
                                  17, W::kGold, TextAnchor::MiddleLeft);
        }
        equip->menuItemWeapons.push_back(line);
    }
    Entity* armour = W::Box(page, "Armor", {0, 0}, {0, 324}, {734, 80});
    W::Panel(armour, "UI/Interface/Interface:frame")->raycastTarget = false;
    // `index` keeps its default 0, so this line shows the first armour slot.
    auto* a = armour->AddComponent<MenuItemArmor>();
    Entity* icon = W::Box(armour, "Icon", {0, 0.5f}, {14, 0}, {60, 60});
    a->icon = icon->AddComponent<Image>();
    a->icon->preserveAspect = true;
    a->icon->raycastTarget = false;
    a->nameText = W::Label(W::Box(armour, "Name", {0, 0.5f}, {100, 0}, {400, 36}), "", 24, W::kCream, TextAnchor::MiddleLeft);
    a->countText = W::Label(W::Box(armour, "Count", {1, 0.5f}, {-16, 0}, {120, 36}), "", 24, W::kGold, TextAnchor::MiddleRight);
    equip->menuItemArmor = armour;
    Entity* empty = W::Node(page, "Empty", {0, 0}, {1, 1});
    Key(empty, "没有装备", 26, W::kGrey, TextAnchor::MiddleCenter);
    equip->emptyHint = empty;
    return page;
}

Entity* MyMenu::BuildHosted(Entity* content, const char* name, const char* path) {
    // A null result makes Build hide the tab and give its place to the next one.
    if (!HasTemplate(engine(), path)) return nullptr;
    // The template goes under an entity of the menu's own, so pages are switched without touching
    // the active state of the template's root.
    Entity* page = W::Node(content, name, {0, 0}, {1, 1});
    Entity* hosted = engine().Service<Templates>().Instantiate(path, page);
    if (!hosted) {
        // Its file is there but broken (logged by the loader): no tab rather than an empty page.
        scene()->Destroy(page);
        return nullptr;
    }
    FillPage(*hosted);
    return page;
}

}  // namespace ff
