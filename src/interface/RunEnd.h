#pragma once
/// How a run ends, after the player's death or past the last floor's teleporter: the one place
/// the world and combat go through before the game starts over. With an end-of-run screen wired
/// (`show`, set by the game) that screen comes up with the run's heading and starts the next run
/// from its buttons; without one the run ends at once, as a box with one button did before.
#include <functional>
#include <string>

namespace ff {

class Scene;

class RunEnd {
public:
    enum class Kind { Died, Cleared };

    RunEnd() = delete;

    /// Shows the end of the run; `next` settles the run and loads the start scene (the caller's
    /// own step). True when the screen took the run over.
    static inline std::function<bool(Scene&, Kind, const std::string& heading, std::function<void()> next)> show;

    /// Hands the end to the screen; false when none is wired (the caller then asks as before).
    static bool Show(Scene& scene, Kind kind, const std::string& heading, std::function<void()> next) {
        return show && show(scene, kind, heading, std::move(next));
    }
};

}  // namespace ff
