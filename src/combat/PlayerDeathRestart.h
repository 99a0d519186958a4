#pragma once
/// What follows the player's death when no revive was taken: a moment to see the fall, then a
/// box that says so and starts the run over (the play time settled, the start scene loaded).
/// One component of the game scene; it listens to the deaths of the engine's event bus. The
/// trace's death line names the kind of what killed the player ("killer": the enemy's template
/// name, whether it hit with a shot, its touch or its body) and what the last hit was ("by").
#include "platform/core/Component.h"
#include "platform/core/Timers.h"

namespace ff {
class Health;
}

namespace ff {

class PlayerDeathRestart : public Component {
public:
    /// Seconds of real time between the fall and the box.
    float delay = 1.5f;

    bool dead() const { return dead_; }

    void Awake() override;
    void OnDestroy() override;

private:
    void OnPlayerDied(Health& health);
    void ShowRestart();
    bool dead_ = false;
    TimerId timer_ = 0;
};

}  // namespace ff
