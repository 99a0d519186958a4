#pragma once
/// When the pilot uses its active skills, from what a player sees in a fight: the armour worn
/// (its button ready, its cooldown dial empty), whether a skill's time bar is running, its own
/// health bar, the enemies about (how many, how near, a boss among them), how soon a shot lands
/// on the way it is taking and whether its dash dial is full, the fire-wall and cannon dials, and
/// whether the aim marker sits on an enemy in sight.
///
/// - Holy shield: a shot about to land that the dash cannot take it out of, low health with
///   enemies near or shots coming, or a boss's shot coming.
/// - Time necklace: a boss fight, several enemies about, or low health with enemies about.
/// - Wind boots: a second dash when a shot is about to land and the dash dial is not full.
/// - Fire wall: an enemy within the fire's reach (3 tiles).
/// - Fire cannon: the aim marker on an enemy in sight.
///
/// Pure: no engine in it, so it can be tried on a table of cases.
#include <string_view>

namespace ff::app {

class AutopilotSkills {
public:
    /// A shot landing sooner than this asks for the shield or the boots.
    static constexpr float kShotLandsWithin = 0.45f;
    /// At or below this share of its health the pilot counts as low.
    static constexpr float kLowHealth = 0.4f;
    /// The fire wall reaches enemies this near (its fires land up to 3 tiles away).
    static constexpr float kFireWallReach = 3.f;
    /// Enemies about that make a necklace worth its cooldown.
    static constexpr int kCrowd = 3;

    struct Seen {
        std::string_view armour;   // item ID of the worn armour; empty: none
        bool armourReady = false;  // the button takes a press and its cooldown dial is empty
        bool skillRunning = false; // the skill time bar shows a shield or necklace running
        float health = 1.f;        // share of the maximum
        int foes = 0;              // living enemies about
        float nearest = 1e9f;      // distance to the nearest of them
        bool boss = false;
        float hitIn = 1e9f;        // seconds until the soonest shot lands on the chosen way
        bool dashReady = false;    // the dash dial is full
        bool dashing = false;      // the dash is pressed this frame
        bool fireWallReady = false;
        bool cannonReady = false;
        bool aimed = false;        // the aim marker is on an enemy in sight
    };
    struct Use {
        bool armour = false;
        bool fireWall = false;
        bool cannon = false;
        const char* why = "";  // the armour's reason, for the trace
    };

    static Use Decide(const Seen& seen);
};

}  // namespace ff::app
