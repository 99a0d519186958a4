/*
 * Turns one snapshot of a fight into three separate button decisions and keeps no state between
 * calls. The worn item's ID selects a chain of conditions, and the first that matches sets the
 * reason; fire wall and cannon are judged apart from it.
 */
#include "app/AutopilotSkills.h"

namespace ff::app {

AutopilotSkills::Use AutopilotSkills::Decide(const Seen& s) {
    Use use;
    // With no foes nothing is used, even if a shot is still about to land.
    if (s.foes <= 0) return use;
    const bool shotLands = s.hitIn < kShotLandsWithin;
    const bool low = s.health <= kLowHealth;
    if (s.armourReady && !s.skillRunning) {
        if (s.armour == "Shield01") {
            if (shotLands && !s.dashReady && !s.dashing) use.armour = true, use.why = "shot lands";
            else if (low && (s.hitIn < 1.2f || s.nearest < 2.5f)) use.armour = true, use.why = "low";
            else if (s.boss && s.hitIn < 0.8f) use.armour = true, use.why = "boss";
        } else if (s.armour == "TimeNecklace") {
            if (s.boss) use.armour = true, use.why = "boss";
            else if (s.foes >= kCrowd) use.armour = true, use.why = "crowd";
            else if (low) use.armour = true, use.why = "low";
        }
    }
    // The boots' dash has no time bar: only its own cooldown holds it back.
    if (s.armourReady && s.armour == "Shoe01" && shotLands && !s.dashReady && !s.dashing)
        use.armour = true, use.why = "escape";
    use.fireWall = s.fireWallReady && s.nearest <= kFireWallReach;
    use.cannon = s.cannonReady && s.aimed;
    return use;
}

}  // namespace ff::app
