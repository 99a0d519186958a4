#pragma once
/// The state graph an `Animator` runs: states showing clips, trigger and bool parameters, and
/// transitions taken on a trigger, on a bool's value, or when a non-looping clip has played
/// through; "any state" transitions are tried first from every state. Owned by the
/// `AnimationLibrary`; animators share it and keep their own parameter values.
///
/// Controller file ("Animations/EnemyController" is assets/Animations/EnemyController.json):
///   { "parameters": { "Damage": "trigger", "Die": "bool", "Alive": { "type": "bool", "default": true } },
///     "default": "Idle",
///     "states": { "Idle": { "clip": "Animations/Slime:idle", "speed": 1 }, "Hurt": { "clip": "..." } },
///     "transitions": [
///       { "from": "Idle", "to": "Hurt", "trigger": "Damage" },
///       { "from": "any",  "to": "Dead", "bool": "Die", "value": true },
///       { "from": "Hurt", "to": "Idle", "exit": true } ] }
/// A transition may carry several conditions ("trigger", "bool"/"value", "exit"); all must hold.
#include <string>
#include <string_view>
#include <vector>

namespace ff {

struct AnimationClip;

struct AnimatorController {
    enum class ParamType { Trigger, Bool };
    struct Parameter {
        std::string name;
        ParamType type = ParamType::Trigger;
        bool defaultValue = false;
    };
    struct State {
        std::string name;
        const AnimationClip* clip = nullptr;  // null: a state that shows nothing new
        float speed = 1.f;
    };
    struct Transition {
        int from = -1;          // state index; -1: any state
        int to = 0;
        int trigger = -1;       // parameter index or -1
        int boolParam = -1;     // parameter index or -1
        bool boolValue = true;
        bool onExit = false;    // when the state's non-looping clip has played through
    };

    std::string path;
    std::vector<Parameter> parameters;
    std::vector<State> states;
    std::vector<Transition> transitions;
    int defaultState = 0;

    int StateIndex(std::string_view name) const;
    int ParameterIndex(std::string_view name) const;
};

}  // namespace ff
