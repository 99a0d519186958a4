/*
 * Builds the default bindings from InputMap, changes them on request, hands them to Input and
 * converts them to and from JSON. It all works on one list of actions, the four movements first
 * and then the buttons in InputMap's order, and that order decides which holder a search finds
 * first and which side of a clash in a file gives way. A single rebind is checked against the
 * other actions before anything changes, while a file is taken in whole and its clashes are
 * settled afterwards. Rebinding, resetting and loading touch only this list, so ApplyTo has to run
 * afterwards for Input to see the change.
 */
#include "platform/input/KeyBindings.h"

#include <algorithm>
#include <array>

#include "platform/input/Input.h"
#include "platform/input/InputMap.h"

namespace ff {

namespace {

constexpr std::array<SDL_Scancode, 6> kReserved{SDL_SCANCODE_F1, SDL_SCANCODE_F2, SDL_SCANCODE_F3,
                                                SDL_SCANCODE_F4, SDL_SCANCODE_F5, SDL_SCANCODE_F11};

// The trigger is taken only when there is no first button, so the result holds a button or a
// trigger but not both.
PadInput PadOf(const ButtonBinding& b) {
    PadInput p;
    p.button = b.padButtons[0];
    if (p.button == SDL_CONTROLLER_BUTTON_INVALID) p.trigger = b.padTrigger;
    return p;
}

}  // namespace

KeyBindings::KeyBindings() {
    struct Move {
        const char* name;
        std::array<SDL_Scancode, 2> keys;
        SDL_GameControllerButton dpad;
    };
    for (const Move& m : {Move{"MoveUp", InputMap::kUp, SDL_CONTROLLER_BUTTON_DPAD_UP},
                          Move{"MoveDown", InputMap::kDown, SDL_CONTROLLER_BUTTON_DPAD_DOWN},
                          Move{"MoveLeft", InputMap::kLeft, SDL_CONTROLLER_BUTTON_DPAD_LEFT},
                          Move{"MoveRight", InputMap::kRight, SDL_CONTROLLER_BUTTON_DPAD_RIGHT}}) {
        Action a;
        a.name = m.name;
        a.key = m.keys[0];
        a.fixedKey = m.keys[1];
        a.fixedPad.button = m.dpad;
        // RebindPad, ToJson and FromJson all look at this flag, so movement has no pad entry in
        // the stored form.
        a.padRemappable = false;
        actions_.push_back(a);
    }
    for (const ButtonBinding& b : InputMap::kButtons) {
        Action a;
        a.name = std::string(b.name);
        a.key = b.keys[0];
        a.fixedKey = b.keys[1];
        a.pad = PadOf(b);
        // A trigger alongside a button (none today) or a second button stays fixed.
        a.fixedPad.button = b.padButtons[1];
        actions_.push_back(a);
    }
}

const KeyBindings::Action* KeyBindings::Find(std::string_view action) const {
    for (const Action& a : actions_)
        if (a.name == action) return &a;
    return nullptr;
}

// The pointer leads into actions_, so it is good only until the list is assigned anew, as
// ResetToDefaults does.
KeyBindings::Action* KeyBindings::FindMutable(std::string_view action) {
    return const_cast<Action*>(Find(action));
}

bool KeyBindings::Reserved(SDL_Scancode key) {
    for (SDL_Scancode r : kReserved)
        if (r == key) return true;
    return false;
}

// Callers rule out SDL_SCANCODE_UNKNOWN first: it would match any action that lacks a key or a
// fixed key and report a false clash.
const KeyBindings::Action* KeyBindings::HolderOfKey(SDL_Scancode key, const Action* self) const {
    for (const Action& a : actions_)
        if (&a != self && (a.key == key || a.fixedKey == key)) return &a;
    return nullptr;
}

// An empty pad must not get here, since it equals the empty pad or fixedPad of unrelated actions.
const KeyBindings::Action* KeyBindings::HolderOfPad(PadInput pad, const Action* self) const {
    for (const Action& a : actions_)
        if (&a != self && (a.pad == pad || a.fixedPad == pad)) return &a;
    return nullptr;
}

KeyBindings::Result KeyBindings::RebindKey(std::string_view action, SDL_Scancode key) {
    Action* a = FindMutable(action);
    if (!a) return {Outcome::UnknownAction, {}};
    if (key == SDL_SCANCODE_UNKNOWN) return {Outcome::NoInput, {}};
    if (Reserved(key)) return {Outcome::Reserved, {}};
    // An input the action already holds needs no search for another holder. Choosing its own fixed
    // key puts that key in both places and frees the previous one for other actions.
    if (a->fixedKey == key || a->key == key) {
        a->key = key;
        return {};
    }
    if (const Action* other = HolderOfKey(key, a)) return {Outcome::Conflict, other->name};
    a->key = key;
    return {};
}

KeyBindings::Result KeyBindings::RebindPad(std::string_view action, PadInput pad) {
    Action* a = FindMutable(action);
    if (!a) return {Outcome::UnknownAction, {}};
    // Tested before the empty input, so a movement action answers Fixed whatever was pressed.
    if (!a->padRemappable) return {Outcome::Fixed, {}};
    if (pad.empty()) return {Outcome::NoInput, {}};
    if (a->pad == pad || a->fixedPad == pad) {
        a->pad = pad;
        return {};
    }
    if (const Action* other = HolderOfPad(pad, a)) return {Outcome::Conflict, other->name};
    a->pad = pad;
    return {};
}

void KeyBindings::ApplyTo(Input& input) const {
    for (const Action& a : actions_) {
        // Set on each path that reaches SetMovementKeys; the button branch leaves through continue
        // before it is read.
        Input::Direction d;
        if (a.name == "MoveUp") d = Input::Direction::Up;
        else if (a.name == "MoveDown") d = Input::Direction::Down;
        else if (a.name == "MoveLeft") d = Input::Direction::Left;
        else if (a.name == "MoveRight") d = Input::Direction::Right;
        else {
            // Starts from InputMap's definition so that what is not remappable survives, then the
            // keys and pad inputs are overwritten from the action.
            ButtonBinding b;
            for (const ButtonBinding& def : InputMap::kButtons)
                if (def.name == a.name) b = def;  // the mouse and the wheel as they were
            b.keys = {a.key, a.fixedKey};
            b.padButtons = {a.pad.button, a.fixedPad.button};
            b.padTrigger = a.pad.trigger;
            input.AddButton(a.name, b);
            continue;
        }
        input.SetMovementKeys(d, {a.key, a.fixedKey});
    }
}

std::string KeyBindings::KeyName(SDL_Scancode key) {
    if (key == SDL_SCANCODE_UNKNOWN) return {};
    return SDL_GetScancodeName(key);
}

SDL_Scancode KeyBindings::KeyFromName(std::string_view name) {
    if (name.empty()) return SDL_SCANCODE_UNKNOWN;
    // SDL needs a terminated string, which a string_view does not promise, hence the copy. A name
    // SDL does not know gives SDL_SCANCODE_UNKNOWN.
    return SDL_GetScancodeFromName(std::string(name).c_str());
}

std::string KeyBindings::PadName(PadInput pad) {
    const char* n = nullptr;
    if (pad.button != SDL_CONTROLLER_BUTTON_INVALID) n = SDL_GameControllerGetStringForButton(pad.button);
    else if (pad.trigger != SDL_CONTROLLER_AXIS_INVALID) n = SDL_GameControllerGetStringForAxis(pad.trigger);
    return n ? n : "";
}

PadInput KeyBindings::PadFromName(std::string_view name) {
    PadInput p;
    if (name.empty()) return p;
    std::string n(name);
    // Buttons are tried before axes, and a stick axis such as "leftx" ends up as an empty
    // PadInput, which FromJson reports as unknown.
    p.button = SDL_GameControllerGetButtonFromString(n.c_str());
    if (p.button != SDL_CONTROLLER_BUTTON_INVALID) return p;
    SDL_GameControllerAxis axis = SDL_GameControllerGetAxisFromString(n.c_str());
    // Only the triggers press like buttons; the sticks steer.
    if (axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) p.trigger = axis;
    return p;
}

nlohmann::ordered_json KeyBindings::ToJson() const {
    nlohmann::ordered_json keyboard = nlohmann::ordered_json::object(), pad = nlohmann::ordered_json::object();
    for (const Action& a : actions_) {
        // An action without a key is written as "", which FromJson reads back as no key rather
        // than as the default.
        keyboard[a.name] = KeyName(a.key);
        if (a.padRemappable) pad[a.name] = PadName(a.pad);
    }
    return {{"keyboard", keyboard}, {"pad", pad}};
}

KeyBindings KeyBindings::FromJson(const nlohmann::ordered_json& object, std::string_view fileName,
                                  std::vector<std::string>& problems) {
    const std::string file(fileName);
    // Starts as the defaults, so an action or a whole part absent from the file keeps its default
    // without a message.
    KeyBindings out;
    const KeyBindings defaults;
    if (!object.is_object()) {
        problems.push_back(file + ": not an object of key bindings; the default keys are used");
        return out;
    }
    // Every usable entry first; conflicts are settled once all are in, so a swap of two keys
    // (Fire on Space, Dash on J) is taken as the player made it.
    std::vector<std::string> keySet, padSet;
    for (const char* part : {"keyboard", "pad"}) {
        auto it = object.find(part);
        if (it == object.end()) continue;
        const bool keyboard = std::string_view(part) == "keyboard";
        if (!it->is_object()) {
            problems.push_back(file + ": \"" + part + "\" is not an object; its default keys are used");
            continue;
        }
        for (auto e = it->begin(); e != it->end(); ++e) {
            Action* a = out.FindMutable(e.key());
            if (!a) {
                problems.push_back(file + ": unknown action \"" + e.key() + "\" (ignored)");
                continue;
            }
            // A value that is not a string becomes an empty name here, fails the lookup below and
            // is reported with its JSON text; only a real "" clears the binding.
            const std::string name = e->is_string() ? e->get<std::string>() : std::string();
            if (e->is_string() && name.empty()) {
                // Stored as "": the action has no key (or no pad input) of its own.
                if (keyboard) a->key = SDL_SCANCODE_UNKNOWN;
                else if (a->padRemappable) a->pad = {};
                continue;
            }
            if (keyboard) {
                SDL_Scancode k = KeyFromName(name);
                if (k == SDL_SCANCODE_UNKNOWN || Reserved(k)) {
                    problems.push_back(file + ": " + a->name + " names " + (k == SDL_SCANCODE_UNKNOWN ? "the unknown key \"" : "the reserved key \"") +
                                       (e->is_string() ? name : e->dump()) + "\"; it keeps " + KeyName(a->key));
                    continue;
                }
                a->key = k;
                // Remembers which keys came from the file, because only those may be sent back
                // when clashes are settled.
                keySet.push_back(a->name);
            } else {
                PadInput p = PadFromName(name);
                if (!a->padRemappable) {
                    problems.push_back(file + ": " + a->name + " keeps its stick and d-pad (\"pad\" entry ignored)");
                    continue;
                }
                if (p.empty()) {
                    problems.push_back(file + ": " + a->name + " names the unknown pad button \"" +
                                       (e->is_string() ? name : e->dump()) + "\"; it keeps " + PadName(a->pad));
                    continue;
                }
                a->pad = p;
                padSet.push_back(a->name);
            }
        }
    }
    // Two actions on one input: the one read from the file goes back to its default, until none
    // is left (the defaults never clash).
    for (bool again = true; again;) {
        again = false;
        for (Action& a : out.actions_) {
            // Cleared keys are skipped, as several actions may have none.
            const Action* other = a.key == SDL_SCANCODE_UNKNOWN ? nullptr : out.HolderOfKey(a.key, &a);
            if (other && std::find(keySet.begin(), keySet.end(), a.name) != keySet.end()) {
                // Find cannot return null here: both lists come from the same constructor and hold
                // the same names.
                SDL_Scancode back = defaults.Find(a.name)->key;
                problems.push_back(file + ": " + a.name + " and " + other->name + " both on \"" + KeyName(a.key) + "\"; " +
                                   a.name + " keeps " + KeyName(back));
                // Changed only after the message is built, since the message names the key being
                // given up.
                a.key = back;
                std::erase(keySet, a.name);
                again = true;
            }
            // Pad inputs are settled apart from keys, so an action can lose its chosen key and
            // still keep its chosen button.
            const Action* padOther = a.pad.empty() ? nullptr : out.HolderOfPad(a.pad, &a);
            if (padOther && std::find(padSet.begin(), padSet.end(), a.name) != padSet.end()) {
                PadInput back = defaults.Find(a.name)->pad;
                problems.push_back(file + ": " + a.name + " and " + padOther->name + " both on \"" + PadName(a.pad) +
                                   "\"; " + a.name + " keeps " + PadName(back));
                a.pad = back;
                std::erase(padSet, a.name);
                again = true;
            }
        }
    }
    return out;
}

}  // namespace ff
