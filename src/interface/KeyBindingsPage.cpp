/*
 * Draws the action list of KeyBindingStore as rows of buttons and turns the next input after a
 * click into a rebind. Rebuild makes the rows, and a cell's listener calls Listen with its row's
 * index. Listen records what is awaited, Update polls Input until an answer or Escape comes, and
 * Finish reports the store's result. Row index and action index are the same number throughout, so
 * both lists must keep the same order. The store does not update the labels, so a change made here
 * ends in a Refresh.
 */
#include "interface/KeyBindingsPage.h"

#include "foundation/LanguageDataManager.h"
#include "interface/KeyBindingStore.h"
#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/templates/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace ff {

namespace {

struct ActionName {
    const char* action;
    const char* key;
};
// Pairs action names with language keys. An action missing here still gets a row, labelled from
// its own name through NameKey's fallback.
constexpr ActionName kNames[] = {
    {"MoveUp", "按键：向上移动"},     {"MoveDown", "按键：向下移动"},   {"MoveLeft", "按键：向左移动"},
    {"MoveRight", "按键：向右移动"},  {"Fire", "按键：开火"},           {"Dash", "按键：冲刺"},
    {"Skill", "按键：护甲技能"},      {"ThirdShoot", "按键：火墙"},     {"Cannon", "按键：火炮"},
    {"SwitchWeapon", "按键：下一把武器"}, {"PreviousWeapon", "按键：上一把武器"},
    {"Slot1", "按键：武器槽1"},       {"Slot2", "按键：武器槽2"},       {"Slot3", "按键：武器槽3"},
    {"Interact", "按键：互动"},       {"Pause", "按键：暂停"},          {"Map", "按键：房间地图"},
};

// The search resumes after the inserted text, so a replacement that contains `from` is not
// replaced again. `from` must not be empty, or the loop would never reach the end.
void ReplaceAll(std::string& s, std::string_view from, const std::string& to) {
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) s.replace(at, from.size(), to);
}

}  // namespace

std::string KeyBindingsPage::NameKey(std::string_view action) {
    for (const ActionName& n : kNames)
        if (action == n.action) return n.key;
    return std::string(action);
}

// The trigger is checked before the button, so a left or right trigger never reaches the second
// switch. Buttons without a short name here get the one from KeyBindings::PadName.
std::string KeyBindingsPage::PadText(PadInput pad) {
    switch (pad.trigger) {
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return "LT";
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return "RT";
        default: break;
    }
    switch (pad.button) {
        case SDL_CONTROLLER_BUTTON_A: return "A";
        case SDL_CONTROLLER_BUTTON_B: return "B";
        case SDL_CONTROLLER_BUTTON_X: return "X";
        case SDL_CONTROLLER_BUTTON_Y: return "Y";
        case SDL_CONTROLLER_BUTTON_BACK: return "Back";
        case SDL_CONTROLLER_BUTTON_START: return "Start";
        case SDL_CONTROLLER_BUTTON_GUIDE: return "Guide";
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return "LB";
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return "RB";
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: return "L3";
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return "R3";
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return "D-pad ↑";
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return "D-pad ↓";
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return "D-pad ←";
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return "D-pad →";
        case SDL_CONTROLLER_BUTTON_INVALID: return "—";
        default: break;
    }
    return KeyBindings::PadName(pad);
}

// Falls back to the key itself when there is no language manager or its text is empty, so a cell
// shows the raw key rather than nothing.
std::string KeyBindingsPage::Label(const char* key) const {
    if (LanguageDataManager* l = LanguageDataManager::Instance.get()) {
        std::string t = l->GetContent(key);
        if (!t.empty()) return t;
    }
    return key;
}

void KeyBindingsPage::Start() {
    if (Button* b = resetButton.get())
        b->onClick.AddListener(
            [this] {
                engine().Service<KeyBindingStore>().ResetToDefaults();
                listening_ = -1;
                if (messageText) messageText->text.clear();
                Refresh();
            },
            this);
}

void KeyBindingsPage::OnEnable() {
    // Cleared before Rebuild, whose closing Refresh would otherwise draw the prompt in the awaited
    // cell.
    listening_ = -1;
    Rebuild();
    if (messageText) messageText->text.clear();
}

void KeyBindingsPage::OnDisable() { listening_ = -1; }

// Replaces all rows, destroying the old entities that still exist. Without a parent the old rows
// are left alone; without a blueprint the page stays empty.
void KeyBindingsPage::Rebuild() {
    Entity* parent = rowParent.get();
    if (!parent) return;
    for (Row& r : rows_)
        if (Entity* e = r.entity.get()) scene()->Destroy(e);
    rows_.clear();
    auto& templates = engine().Service<Templates>();
    const Template* blueprint = rowBlueprint.Get(templates);
    if (!blueprint) return;
    const auto& actions = engine().Service<KeyBindingStore>().bindings().actions();
    for (size_t i = 0; i < actions.size(); ++i) {
        Entity* e = templates.Instantiate(*blueprint, parent);
        if (!e) return;
        Row row;
        row.entity = e;
        auto textOf = [](Entity* at) -> Text* {
            if (!at) return nullptr;
            if (Text* t = at->GetComponent<Text>()) return t;
            return at->GetComponentInChildren<Text>(true);
        };
        row.name = textOf(e->Find("Name"));
        row.key = textOf(e->Find("Key"));
        row.pad = textOf(e->Find("Pad"));
        const int index = int(i);
        if (Entity* k = e->Find("Key"))
            if (Button* b = k->GetComponent<Button>()) b->onClick.AddListener([this, index] { Listen(index, false); }, this);
        if (Entity* p = e->Find("Pad"))
            if (Button* b = p->GetComponent<Button>()) b->onClick.AddListener([this, index] { Listen(index, true); }, this);
        rows_.push_back(row);
    }
    Refresh();
}

// An index outside the list gives an empty string. With no key set and a fixed key present, the
// result is "— / " followed by the fixed key's name.
std::string KeyBindingsPage::KeyLabel(int i) const {
    const auto& actions = engine().Service<KeyBindingStore>().bindings().actions();
    if (i < 0 || i >= int(actions.size())) return {};
    const auto& a = actions[size_t(i)];
    std::string s = a.key == SDL_SCANCODE_UNKNOWN ? "—" : KeyBindings::KeyName(a.key);
    if (a.fixedKey != SDL_SCANCODE_UNKNOWN) s += " / " + KeyBindings::KeyName(a.fixedKey);
    return s;
}

std::string KeyBindingsPage::PadLabel(int i) const {
    const auto& actions = engine().Service<KeyBindingStore>().bindings().actions();
    if (i < 0 || i >= int(actions.size())) return {};
    const auto& a = actions[size_t(i)];
    // An action whose pad input cannot be remapped is shown as the left stick, and Listen refuses
    // to open a prompt for its pad cell.
    if (!a.padRemappable) return Label("左摇杆");
    std::string s = PadText(a.pad);
    if (!a.fixedPad.empty()) s += " / " + PadText(a.fixedPad);
    return s;
}

void KeyBindingsPage::Refresh() {
    const auto& actions = engine().Service<KeyBindingStore>().bindings().actions();
    for (size_t i = 0; i < rows_.size() && i < actions.size(); ++i) {
        Row& r = rows_[i];
        const int index = int(i);
        if (Text* t = r.name.get()) t->text = Label(NameKey(actions[i].name).c_str());
        // listening_ picks one row and listeningPad_ one of its two cells, so at most one cell
        // shows the prompt.
        const bool waitingKey = listening_ == index && !listeningPad_;
        const bool waitingPad = listening_ == index && listeningPad_;
        if (Text* t = r.key.get()) t->text = waitingKey ? Label("按下一个键") : KeyLabel(index);
        if (Text* t = r.pad.get()) t->text = waitingPad ? Label("按下一个键") : PadLabel(index);
    }
}

void KeyBindingsPage::Listen(int actionIndex, bool pad) {
    const auto& actions = engine().Service<KeyBindingStore>().bindings().actions();
    if (actionIndex < 0 || actionIndex >= int(actions.size())) return;
    if (pad && !actions[size_t(actionIndex)].padRemappable) {
        if (messageText) messageText->text = Label("按键固定");
        return;
    }
    listening_ = actionIndex;
    listeningPad_ = pad;
    // Update reads no answer until a later frame: a prompt opened in frame 100 can first be
    // answered in frame 101.
    listenFrame_ = engine().time().frameCount;
    if (messageText) messageText->text = Label("按Esc取消");
    Refresh();
    engine().trace().Write("key_binding_listen", {{"action", actions[size_t(actionIndex)].name}, {"pad", pad}});
}

void KeyBindingsPage::Update() {
    if (listening_ < 0) return;
    // The press that opened the prompt is not its answer.
    if (engine().time().frameCount <= listenFrame_) return;
    Input& in = engine().Service<Input>();
    KeyBindingStore& store = engine().Service<KeyBindingStore>();
    const std::string action = store.bindings().actions()[size_t(listening_)].name;
    // Tested before the key and pad branches, so Escape also cancels a pad prompt and cannot be
    // chosen as a key here.
    if (in.keyPressed() == SDL_SCANCODE_ESCAPE) {
        listening_ = -1;
        if (messageText) messageText->text.clear();
        Refresh();
        return;
    }
    if (!listeningPad_) {
        SDL_Scancode k = in.keyPressed();
        if (k == SDL_SCANCODE_UNKNOWN) return;
        Finish(store.RebindKey(action, k), KeyBindings::KeyName(k));
        return;
    }
    // A button wins over a trigger when both go down in the same frame, as the trigger is asked
    // for only if no button was pressed.
    PadInput p{in.padButtonPressed(), SDL_CONTROLLER_AXIS_INVALID};
    if (p.button == SDL_CONTROLLER_BUTTON_INVALID) p.trigger = in.padTriggerPressed();
    if (p.empty()) return;
    Finish(store.RebindPad(action, p), PadText(p));
}

void KeyBindingsPage::Finish(const KeyBindings::Result& r, const std::string& inputName) {
    const auto& actions = engine().Service<KeyBindingStore>().bindings().actions();
    // Read before listening_ goes back to -1, which would be out of range as an index. Refresh
    // comes after that reset, so the cell shows its binding again instead of the prompt.
    const std::string action = actions[size_t(listening_)].name;
    listening_ = -1;
    std::string message;
    switch (r.outcome) {
        case KeyBindings::Outcome::Bound: break;
        case KeyBindings::Outcome::Conflict:
            // In the language text, xxx stands for the pressed input, yyy for the action that
            // already has it and zzz for the action being rebound. If Label falls back to the key,
            // there are no markers to replace and the key itself is the message.
            message = Label("按键冲突");
            ReplaceAll(message, "xxx", inputName);
            ReplaceAll(message, "yyy", Label(NameKey(r.otherAction).c_str()));
            ReplaceAll(message, "zzz", Label(NameKey(action).c_str()));
            break;
        case KeyBindings::Outcome::Reserved:
            message = Label("按键保留");
            ReplaceAll(message, "xxx", inputName);
            break;
        default: break;
    }
    // Empty after a successful bind, which wipes the prompt line.
    if (messageText) messageText->text = message;
    engine().trace().Write("key_binding", {{"action", action}, {"input", inputName}, {"bound", r.ok()},
                                           {"conflict", r.otherAction}});
    Refresh();
}

}  // namespace ff
