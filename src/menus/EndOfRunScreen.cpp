/*
 * Builds the end-of-run panel hidden, gathers the run's figures while the scene plays, and shows
 * them once the run is over. Awake takes the coin baseline and starts counting kills; Show freezes
 * the result, fills the texts, opens the panel and keeps the caller's continuation. Both buttons
 * lead to Finish, which closes the panel, restores game time and runs that continuation from a
 * timer. Whether the panel is active serves as the open state throughout, so showing, finishing
 * and the simulated presses all depend on it.
 */
#include "menus/EndOfRunScreen.h"

#include "foundation/LanguageText.h"
#include "foundation/PlayerDataUtility.h"
#include "interface/PanelStack.h"
#include "menus/MenuText.h"
#include "menus/MenuWidgets.h"
#include "menus/主菜单.h"
#include "platform/character/Character.h"
#include "platform/character/Health.h"
#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/core/EventBus.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "world/WorldManager.h"

namespace ff {

namespace {

using W = MenuWidgets;

// Rows hang from the top of the box, 46 units apart and 42 high: row 0 starts at 110 and row 2 at
// 110 + 92 = 202, leaving a gap of 4 between rows.
Text* Line(Entity* box, const char* name, int row, int size = 26, Color color = W::kCream) {
    Entity* e = W::Box(box, name, {0.5f, 0}, {0, 110.f + 46.f * float(row)}, {640, 42});
    e->GetComponent<RectTransform>()->pivot = {0.5f, 0};
    return W::Label(e, "", size, color, TextAnchor::MiddleCenter);
}

}  // namespace

void EndOfRunScreen::Awake() {
    Instance = this;
    // The coin total runs on across runs, so the run's earnings are the difference from this
    // starting value.
    coinsAtStart_ = PlayerDataUtility::总获得金币();
    Build();
    if (panel) panel->SetActive(false);
    // Enemies are the AI characters: shots and pots that break have health too, but are no kill.
    engine().events().Listen<HealthDeathEvent>(this, [this](const HealthDeathEvent& e) {
        // The event may name the character directly or only the health part; in the second case
        // the character is looked up on the same entity.
        Character* c = e.character ? e.character : (e.health ? e.health->GetComponent<Character>() : nullptr);
        if (c && c->characterType == CharacterTypes::AI) ++kills_;
    });
}

void EndOfRunScreen::OnDestroy() {
    // Cleared only while it still points here, so a screen created later keeps its place as the
    // instance.
    if (Instance.get() == this) Instance.reset();
}

bool EndOfRunScreen::IsOpen() const { return panel && panel->activeSelf(); }

// Without a world the floor reads 1, and without a title menu the time counts from the level load.
// With 500 coins at the start, a total of 620 gives 120, while 450 gives 0 because spending never
// shows as a negative gain.
MenuSettings::RunResult EndOfRunScreen::Result(bool cleared) const {
    MenuSettings::RunResult r;
    WorldManager* world = WorldManager::Instance.get();
    r.floor = world ? world->CurrentLevel : 1;
    const 主菜单* title = 主菜单::Instance.get();
    r.seconds = float(time().timeSinceLevelLoad - (title ? title->startedAt() : 0.0));
    r.kills = kills_;
    r.coins = std::max(0, PlayerDataUtility::总获得金币() - coinsAtStart_);
    r.cleared = cleared;
    return r;
}

void EndOfRunScreen::Show(RunEnd::Kind kind, const std::string& heading, std::function<void()> next) {
    // A second call while the panel is open is dropped whole, so the first heading, result and
    // continuation stay in force.
    if (IsOpen()) return;
    next_ = std::move(next);
    finishing_ = false;
    // Taken once, so the stored result, the texts and the trace entry all carry the same figures.
    const MenuSettings::RunResult r = Result(kind == RunEnd::Kind::Cleared);
    MenuSettings::SetLastRun(engine(), r);

    achievements_.clear();
    std::vector<std::string> ids;
    if (unlockedThisRun) ids = unlockedThisRun();
    for (const std::string& id : ids) achievements_.push_back(MenuText::Get(id));

    if (heading_) heading_->text = heading;
    if (floor_) floor_->text = MenuText::With("到达第xxx层", std::to_string(r.floor));
    if (time_) time_->text = MenuText::Get("本局时间") + "  " + MenuSettings::Duration(r.seconds);
    if (kills_Text_) kills_Text_->text = MenuText::With("击杀xxx", std::to_string(r.kills));
    if (coins_) coins_->text = MenuText::With("金币xxx", std::to_string(r.coins));
    if (achievementsText_) {
        std::string list;
        // Names are joined by two spaces with none in front of the first; an empty list shows the
        // word for "none" instead.
        for (const std::string& a : achievements_) list += (list.empty() ? "" : "  ") + a;
        achievementsText_->text = MenuText::Get("本局解锁成就") + "  " + (list.empty() ? MenuText::Get("无") : list);
    }

    panel->SetActive(true);
    Ref<EndOfRunScreen> self(this);
    // Pushed after the panel is activated, because the condition handed over reads IsOpen. It
    // holds a weak reference and so turns false once the screen is destroyed.
    PanelStack::Push(*this, {{}, true, true, [self] { return self && self->IsOpen(); }});
    engine().trace().Write("run_summary", {{"cleared", r.cleared},
                                           {"floor", r.floor},
                                           {"seconds", r.seconds},
                                           {"kills", r.kills},
                                           {"coins", r.coins},
                                           {"achievements", ids}});
}

void EndOfRunScreen::Finish(bool again) {
    // The flag stops a second button press from running the continuation twice; Show clears it for
    // the next opening.
    if (!IsOpen() || finishing_) return;
    finishing_ = true;
    panel->SetActive(false);
    PanelStack::Remove(*this);
    engine().time().timeScale = 1.f;  // the start scene's loading runs on game time
    // Set before the continuation runs, as that is what loads the start scene.
    主菜单::skipNext = again;
    engine().trace().Write("run_next", {{"again", again}});
    // The start scene loads once this click is over, not inside it.
    std::function<void()> next = std::move(next_);
    Ref<EndOfRunScreen> self(this);
    // The continuation was moved into the closure, so next_ no longer holds it. It is skipped if
    // the screen is gone by then or if Show was given an empty function.
    scene()->timers().After(0.f, [self, next] {
        if (self && next) next();
    }, true, this);
}

bool EndOfRunScreen::PressAgain() {
    if (!IsOpen() || !again_) return false;
    // Goes through the button's click event, so it takes the same path into Finish as a real
    // click.
    again_->onClick.Invoke();
    return true;
}

bool EndOfRunScreen::PressToTitle() {
    if (!IsOpen() || !toTitle_) return false;
    toTitle_->onClick.Invoke();
    return true;
}

void EndOfRunScreen::Build() {
    Entity* p = W::Node(entity(), "Panel", {0, 0}, {1, 1});
    panel = p;
    p->SetActive(false);  // built hidden: the widgets wake once shown, with every field set
    W::Dim(p, 0.72f);
    Entity* box = W::Box(p, "Box", {0.5f, 0.5f}, {0, 0}, {760, 560});
    W::Panel(box);
    Entity* banner = W::Box(box, "Banner", {0.5f, 0}, {0, -26}, {320, 56});
    banner->GetComponent<RectTransform>()->pivot = {0.5f, 0};
    // The banner is decoration, so it is taken out of pointer hit tests.
    W::Panel(banner, "UI/Interface/Interface:banner")->raycastTarget = false;
    W::Label(W::Node(banner, "Text", {0, 0}, {1, 1}), "冒险结束", 26, W::kGold)->entity()->AddComponent<LanguageText>();

    Entity* h = W::Box(box, "Heading", {0.5f, 0}, {0, 44}, {680, 60});
    h->GetComponent<RectTransform>()->pivot = {0.5f, 0};
    heading_ = W::Label(h, "", 28, W::kCream, TextAnchor::MiddleCenter);
    floor_ = Line(box, "Floor", 0);
    time_ = Line(box, "Time", 1);
    kills_Text_ = Line(box, "Kills", 2);
    coins_ = Line(box, "Coins", 3);
    achievementsText_ = Line(box, "Achievements", 4, 22, W::kGold);
    // A long list wraps downwards into the room above the buttons, never up into the coins line.
    if (Entity* e = achievementsText_->entity()) e->GetComponent<RectTransform>()->sizeDelta = {680, 160};
    achievementsText_->alignment = TextAnchor::UpperCenter;

    Ref<EndOfRunScreen> self(this);
    // Two buttons 220 wide, centred at -120 and +120, leave 20 units between them.
    Entity* again = W::Box(box, "Again", {0.5f, 1}, {-120, -34}, {220, 62});
    again->GetComponent<RectTransform>()->pivot = {0.5f, 1};
    again_ = W::MakeButton(again, "再来一局", [self] {
        if (self) self->Finish(true);
    });
    Entity* title = W::Box(box, "ToTitle", {0.5f, 1}, {120, -34}, {220, 62});
    title->GetComponent<RectTransform>()->pivot = {0.5f, 1};
    toTitle_ = W::MakeButton(title, "回到标题", [self] {
        if (self) self->Finish(false);
    });
    // Only the fixed captions get a LanguageText; the result lines are filled by Show with text it
    // has already fetched.
    for (Button* b : {again_.get(), toTitle_.get()})
        if (Text* t = W::ButtonText(*b)) t->entity()->AddComponent<LanguageText>();
}

}  // namespace ff
