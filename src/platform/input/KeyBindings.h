#pragma once
/// The player's choice of keys: for each action one keyboard key and one gamepad button or
/// trigger, starting from the defaults of `InputMap`. A few inputs stay fixed beside the chosen
/// ones (the arrows and the d-pad for movement, the keypad digits for the slots, Y for the next
/// weapon, the mouse), and they count when a new choice is checked. One input never holds two
/// actions: a choice already held elsewhere is refused, naming the other action, and keys the
/// app keeps for itself (F1-F5 for makers, F11 fullscreen) cannot be chosen.
///
/// The bindings are a plain value: `ApplyTo` hands them to `Input`, `ToJson` / `FromJson` are
/// their stored form ({"keyboard": {"Fire": "J", ...}, "pad": {"Fire": "righttrigger", ...}},
/// SDL's key and controller names).
#include <string>
#include <string_view>
#include <vector>

#include <SDL2/SDL.h>
#include <nlohmann/json.hpp>

namespace ff {

class Input;

/// A pad button or a trigger (or nothing).
struct PadInput {
    SDL_GameControllerButton button = SDL_CONTROLLER_BUTTON_INVALID;
    SDL_GameControllerAxis trigger = SDL_CONTROLLER_AXIS_INVALID;
    bool empty() const { return button == SDL_CONTROLLER_BUTTON_INVALID && trigger == SDL_CONTROLLER_AXIS_INVALID; }
    bool operator==(const PadInput&) const = default;
};

class KeyBindings {
public:
    struct Action {
        std::string name;  // "MoveUp".."MoveRight", then the button names of InputMap
        SDL_Scancode key = SDL_SCANCODE_UNKNOWN;
        PadInput pad;
        // Fixed companions, not remappable.
        SDL_Scancode fixedKey = SDL_SCANCODE_UNKNOWN;
        PadInput fixedPad;
        bool padRemappable = true;  // movement keeps its sticks and d-pad
    };

    enum class Outcome { Bound, Conflict, Reserved, UnknownAction, Fixed, NoInput };
    struct Result {
        Outcome outcome = Outcome::Bound;
        std::string otherAction;  // the action already holding the input (Conflict)
        bool ok() const { return outcome == Outcome::Bound; }
    };

    /// The defaults.
    KeyBindings();

    const std::vector<Action>& actions() const { return actions_; }
    const Action* Find(std::string_view action) const;

    Result RebindKey(std::string_view action, SDL_Scancode key);
    Result RebindPad(std::string_view action, PadInput pad);
    void ResetToDefaults() { *this = KeyBindings(); }

    /// Makes `Input` read these keys: its named buttons and its movement keys.
    void ApplyTo(Input& input) const;

    nlohmann::ordered_json ToJson() const;
    /// The bindings stored in `object`, read from `fileName` (for the messages). Every entry that
    /// cannot be used (an unknown action or key, not an object, a conflict) is described in
    /// `problems`, naming the file, and that action keeps its default.
    static KeyBindings FromJson(const nlohmann::ordered_json& object, std::string_view fileName,
                                std::vector<std::string>& problems);

    /// SDL's names: "J", "Space", "Left Shift"; "" for none.
    static std::string KeyName(SDL_Scancode key);
    static SDL_Scancode KeyFromName(std::string_view name);
    /// "a", "leftshoulder", "righttrigger"; "" for none.
    static std::string PadName(PadInput pad);
    static PadInput PadFromName(std::string_view name);

    static bool Reserved(SDL_Scancode key);

private:
    Action* FindMutable(std::string_view action);
    /// The action other than `self` that holds `key` / `pad`, or null.
    const Action* HolderOfKey(SDL_Scancode key, const Action* self) const;
    const Action* HolderOfPad(PadInput pad, const Action* self) const;

    std::vector<Action> actions_;
};

}  // namespace ff
